# Run after a test program is linked (brx_test): lists its tests and writes
# the CTest file that runs them one gtest suite per process, a suite of many
# tests in parts of at most PARTE tests. A test program's start (the
# application, its fonts and tables, for the window tests the first main
# window) costs as much as a short test, and the suite's own tests share
# nothing a process would not give them afresh: a process per test spent a
# third of the suite's time starting programs.
#
# Arguments (-D): PROGRAMMA, FILE_CTEST, PREFISSO, FILTRO, ETICHETTA,
# AMBIENTE, LIMITE (seconds a test may take), PARTE, PESO (expected tenths of
# a second per test: CTest starts the costliest first, so the longest part
# does not run alone at the end on a fresh build with no times recorded).

# ETICHETTA: the tests' labels, joined by ",".
string(REPLACE "," ";" ETICHETTA "${ETICHETTA}")

execute_process(
  COMMAND "${PROGRAMMA}" --gtest_list_tests "--gtest_filter=${FILTRO}"
  OUTPUT_VARIABLE elenco
  ERROR_VARIABLE errori
  RESULT_VARIABLE esito
  TIMEOUT 60)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "${PROGRAMMA} --gtest_list_tests non riuscito (${esito}):\n${elenco}\n${errori}")
endif()

string(REPLACE ";" "\\;" elenco "${elenco}")
string(REPLACE "\n" ";" righe "${elenco}")
set(suite "")
set(suite_elenco "")
foreach(riga IN LISTS righe)
  # "Suite." or "Prefix/Suite.  # TypeParam = ..." at the margin, each test
  # indented ("  Nome" or "  Nome/0  # GetParam() = ...").
  if(riga MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" id)
    list(APPEND suite_elenco "${suite}")
    set(test_${id} "")
  elseif(suite AND riga MATCHES "^  ([^ ]+)")
    set(nome "${CMAKE_MATCH_1}")
    if(NOT nome MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND test_${id} "${nome}")
    endif()
  endif()
endforeach()

set(testo "")
foreach(suite IN LISTS suite_elenco)
  string(MAKE_C_IDENTIFIER "${suite}" id)
  list(LENGTH test_${id} n)
  if(n EQUAL 0)
    continue()
  endif()
  math(EXPR parti "(${n} + ${PARTE} - 1) / ${PARTE}")
  foreach(p RANGE 1 ${parti})
    if(parti EQUAL 1)
      set(nome "${PREFISSO}${suite}")
      set(filtro "${suite}.*")
      set(quanti ${n})
    else()
      # Parts of even size, in the suite's order.
      math(EXPR inizio "(${p} - 1) * ${n} / ${parti}")
      math(EXPR fine "${p} * ${n} / ${parti}")
      math(EXPR quanti "${fine} - ${inizio}")
      list(SUBLIST test_${id} ${inizio} ${quanti} parte)
      list(TRANSFORM parte PREPEND "${suite}.")
      list(JOIN parte ":" filtro)
      set(nome "${PREFISSO}${suite}/${p}")
    endif()
    # A test waiting on a dialog that never closes must not hold CI for long:
    # the limit of one test, and a tenth more for each test of the part.
    math(EXPR limite "${LIMITE} + ${LIMITE} * ${quanti} / 10")
    math(EXPR costo "${PESO} * ${quanti}")
    string(APPEND testo
      "add_test([==[${nome}]==] [==[${PROGRAMMA}]==] [==[--gtest_filter=${filtro}]==])\n"
      "set_tests_properties([==[${nome}]==] PROPERTIES LABELS [==[${ETICHETTA}]==]"
      " ENVIRONMENT [==[${AMBIENTE}]==] TIMEOUT ${limite} COST ${costo})\n")
  endforeach()
endforeach()
if(testo STREQUAL "")
  message(FATAL_ERROR "${PROGRAMMA}: nessun test per il filtro ${FILTRO}")
endif()
file(WRITE "${FILE_CTEST}" "${testo}")

# Compiler settings shared by every target of the project.
# RelWithDebInfo keeps its optimisation and NDEBUG, but the debug information
# is line tables and functions only (-g1): backtraces, profiles and sanitizer
# reports still name file, line and function, while the description of every
# local variable and type (-g) took a fifth of a cold build's compile time.
string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2"
       CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
add_library(brx_options INTERFACE)
# Worked figures depend on plain IEEE arithmetic: never fast-math, no FMA contraction.
target_compile_options(brx_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter -ffp-contract=off>)
# A text sum is built in one allocation; a lambda or an `auto` that keeps one
# names its type (tools/controlla_costruttori_testo.py): without the builder
# the tree does not compile (QString + QStringView and the like).
target_compile_definitions(brx_options INTERFACE QT_USE_QSTRINGBUILDER)
if(BRX_WERROR)
  target_compile_options(brx_options INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror>)
endif()
# Every program links the large libraries with their debug information: lld
# does it in half the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld BRX_LINKER_LLD)
if(BRX_LINKER_LLD)
  target_link_options(brx_options INTERFACE -fuse-ld=lld)
endif()

# brx_library(<name> DIRS <folders relative to this one> LIBS ...): one library
# per folder; every .cpp of the listed folders belongs to it, but for EXCLUDE.
function(brx_library name)
  cmake_parse_arguments(A "" "" "DIRS;SOURCES;EXCLUDE;LIBS" ${ARGN})
  set(srcs ${A_SOURCES})
  foreach(d IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  foreach(x IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC brx_options ${A_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  brx_pch(${name})
  # Its folders and links, for the check of the includes (brx_livelli_scrivi).
  file(RELATIVE_PATH cartella ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(cartelle "")
  foreach(d IN LISTS A_DIRS)
    cmake_path(APPEND cartella ${d} OUTPUT_VARIABLE c)
    cmake_path(NORMAL_PATH c)
    string(REGEX REPLACE "/$" "" c "${c}")
    list(APPEND cartelle ${c})
  endforeach()
  set(esclusi "")
  foreach(x IN LISTS A_EXCLUDE)
    cmake_path(APPEND cartella ${x} OUTPUT_VARIABLE e)
    cmake_path(NORMAL_PATH e)
    list(APPEND esclusi ${e})
  endforeach()
  set(librerie "")
  foreach(l IN LISTS A_LIBS)
    if(l MATCHES "^brx_")
      list(APPEND librerie ${l})
    endif()
  endforeach()
  list(JOIN cartelle "," cartelle)
  list(JOIN esclusi "," esclusi)
  list(JOIN librerie "," librerie)
  set_property(GLOBAL APPEND PROPERTY BRX_LIVELLI "${name}\t${cartelle}\t${esclusi}\t${librerie}")
endfunction()

# The libraries, their folders and the libraries each links, written once all
# are declared into the build folder (livelli_librerie.txt); the test
# architettura.livelli reads it with the includes of every file and the layer
# table tools/livelli.tsv (tools/controlla_livelli.py), and Qt's header folder
# to tell a widget or GUI header from a core one.
function(brx_livelli_scrivi)
  get_property(righe GLOBAL PROPERTY BRX_LIVELLI)
  list(JOIN righe "\n" testo)
  file(WRITE ${PROJECT_BINARY_DIR}/livelli_librerie.txt "${testo}\n")
  if(BRX_BUILD_TESTS)
    find_package(Python3 COMPONENTS Interpreter)
    if(Python3_Interpreter_FOUND)
      set(intestazioni_qt "")
      get_target_property(cartelle Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
      foreach(c IN LISTS cartelle)
        if(NOT intestazioni_qt AND EXISTS "${c}/QtCore/QString")
          set(intestazioni_qt "${c}")
        endif()
      endforeach()
      add_test(NAME architettura.livelli
               COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/controlla_livelli.py
                       ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/livelli_librerie.txt "${intestazioni_qt}")
      set_tests_properties(architettura.livelli PROPERTIES LABELS architettura TIMEOUT 120)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brx_livelli_scrivi)

# brx_relative(<var> <path>): <path> seen from this folder's build directory,
# where the test programs run; a path that is the same in every clone keeps the
# compiler cache valid across clones.
function(brx_relative var path)
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_BINARY_DIR} ${path})
  set(${var} ${rel} PARENT_SCOPE)
endfunction()

# brx_test_paths(<target>): the fixtures of this test folder and the installed
# data, as paths relative to the directory the tests run in.
function(brx_test_paths target)
  brx_relative(fix ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
  brx_relative(dati ${PROJECT_SOURCE_DIR}/data)
  target_compile_definitions(${target} PRIVATE
    BRX_TEST_FIXTURES="${fix}" BRX_DATA_DIR="${dati}")
  # The same object in every program: compiled once, not once per program
  # with its precompiled header and options.
  if(NOT TARGET brx_cartella_di_lavoro)
    add_library(brx_cartella_di_lavoro OBJECT ${PROJECT_SOURCE_DIR}/tests/cartella_di_lavoro.cpp)
    target_link_libraries(brx_cartella_di_lavoro PRIVATE brx_options)
    set_target_properties(brx_cartella_di_lavoro PROPERTIES AUTOMOC OFF)
    brx_test_options(brx_cartella_di_lavoro)
  endif()
  target_link_libraries(${target} PRIVATE brx_cartella_di_lavoro)
endfunction()

# brx_test_options(<target>): test programs are compiled fast, without
# optimisation or debug information; the libraries they test keep the build type.
function(brx_test_options target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-O0 -g0>)
endfunction()

# brx_test_unita(<target>): each line of the folder's unita.txt names test files
# compiled as one unit (a file in no line is compiled alone). A test file spent
# most of its time parsing the project's headers and instantiating the same
# GoogleTest and Qt templates as its neighbours; a unit does that once, and the
# test programs, half of a cold build, compile in less than half the time. The
# groups are those that compile together, found by tools/raggruppa_unita.py
# (run it again after adding test files). Not for the libraries: there a
# `using namespace` of one file could silently change which function another
# calls. CMake's own unity sources name each file by its absolute path, so no
# other clone would hit them in the compiler cache; these name it from the
# source root.
function(brx_test_unita target)
  set(elenco ${CMAKE_CURRENT_SOURCE_DIR}/unita.txt)
  if(NOT EXISTS ${elenco})
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${elenco})
  file(STRINGS ${elenco} righe REGEX "^[^#]")
  file(RELATIVE_PATH cartella ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(n 0)
  foreach(riga IN LISTS righe)
    string(REGEX REPLACE "[ \t]+" ";" nomi "${riga}")
    set(testo "")
    set(presenti "")
    foreach(f IN LISTS nomi)
      if(f AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${f})
        string(APPEND testo "#include \"${cartella}/${f}\"\n")
        list(APPEND presenti ${CMAKE_CURRENT_SOURCE_DIR}/${f})
      endif()
    endforeach()
    list(LENGTH presenti quanti)
    if(quanti LESS 2)
      continue()
    endif()
    math(EXPR n "${n} + 1")
    set(unita ${CMAKE_CURRENT_BINARY_DIR}/${target}_unita_${n}.cpp)
    file(CONFIGURE OUTPUT ${unita} CONTENT "${testo}" @ONLY)
    set_source_files_properties(${presenti} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${unita})
  endforeach()
endfunction()

# brx_test_printer(<target>): GoogleTest prints a failed comparison of Qt
# texts as text (tests/stampa_testi.h), in every file of the program alike;
# given after the precompiled header, which stays the same for every program.
function(brx_test_printer target)
  target_compile_options(${target} PRIVATE "SHELL:-include tests/stampa_testi.h")
endfunction()

# brx_pch(<target>): with clang, the Qt, standard and GoogleTest
# headers of a library or test program with several files are parsed once into
# a precompiled header that each of its files loads (a test file compiles in
# half the time, a library file a third faster). The header is an object library
# of its own with the target's libraries and options, so it has the flags of the
# target's files; cmake/precompila.sh makes it the same in every clone (CMake's
# own precompiled headers name the clone's paths, so another clone would miss
# the compiler cache on every file that loads one). With GCC, loading one costs
# more than parsing the headers a file includes: none there.
# Targets whose header would come out the same (the same flags reach them
# through their links, the same options) share one, made once: the core
# libraries had eight alike, the core test programs five, and a cold build made
# each anew. The programs and libraries of a file or two (the benches, the
# generators, main files) load the header of their kind too, and a kind of
# several files in all gets one. Which targets are alike is known once all are
# declared (a library may link one declared after it): brx_pch_crea.
function(brx_pch target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  # The options it has now: those given later (brx_test_printer) name
  # headers of the tree, which the precompiled header never holds.
  get_target_property(opzioni ${target} COMPILE_OPTIONS)
  brx_pch_registra(${target} "${opzioni}")
endfunction()

function(brx_pch_registra target opzioni)
  if(NOT opzioni)
    set(opzioni "")
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(cartella ${target} SOURCE_DIR)
  get_target_property(cartella_build ${target} BINARY_DIR)
  set(assoluti "")
  set(n 0)
  foreach(s IN LISTS srcs)
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${cartella})
    list(APPEND assoluti ${s})
    if(s MATCHES "\\.cpp$")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    list(APPEND assoluti ${cartella_build}/${target}_autogen/mocs_compilation.cpp)
  endif()
  set_target_properties(${target} PROPERTIES BRX_PCH_SORGENTI "${assoluti}" BRX_PCH_OPZIONI "${opzioni}"
                                             BRX_PCH_FILE ${n})
  set_property(GLOBAL APPEND PROPERTY BRX_PCH_BERSAGLI ${target})
endfunction()

# brx_pch_altri(<folder>): the other programs and libraries with C++ files, with
# their links and options as they stand.
function(brx_pch_altri cartella)
  get_property(bersagli DIRECTORY ${cartella} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(registrati GLOBAL PROPERTY BRX_PCH_BERSAGLI)
  foreach(t IN LISTS bersagli)
    get_target_property(tipo ${t} TYPE)
    if(t IN_LIST registrati OR NOT tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    if(NOT srcs MATCHES "\\.cpp(;|$)")
      continue()
    endif()
    get_target_property(opzioni ${t} COMPILE_OPTIONS)
    brx_pch_registra(${t} "${opzioni}")
  endforeach()
  get_property(sotto DIRECTORY ${cartella} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS sotto)
    brx_pch_altri(${s})
  endforeach()
endfunction()

# brx_pch_chiave(<var> <target>): what makes the precompiled header of a target:
# the interface definitions, options, features and include folders (but those
# of the tree and the compiler's own) of every target its links reach, and the
# target's own options when brx_pch was called (its definitions are not given
# to the header). A link only for linking ($<LINK_ONLY:...>) gives no flag.
function(brx_pch_chiave var var_importate target)
  set(da_vedere ${target})
  set(visti "")
  set(chiave "")
  set(importate "")
  list(LENGTH da_vedere n)
  while(n GREATER 0)
    list(POP_FRONT da_vedere t)
    list(LENGTH da_vedere n)
    if(t IN_LIST visti)
      continue()
    endif()
    if(NOT TARGET ${t})
      # Found only in the folder of its users (find_package there): its name.
      if(t MATCHES "::")
        list(APPEND chiave "libreria=${t}")
      endif()
      continue()
    endif()
    list(APPEND visti ${t})
    get_target_property(importato ${t} IMPORTED)
    get_target_property(alias ${t} ALIASED_TARGET)
    if(alias)
      list(APPEND da_vedere ${alias})
      list(LENGTH da_vedere n)
      continue()
    endif()
    if(importato)
      list(APPEND importate ${t})
    endif()
    foreach(p COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES INCLUDE_DIRECTORIES
              SYSTEM_INCLUDE_DIRECTORIES)
      get_property(v TARGET ${t} PROPERTY INTERFACE_${p})
      foreach(x IN LISTS v)
        if(NOT x MATCHES "^(${PROJECT_SOURCE_DIR}|${PROJECT_BINARY_DIR})(/|$)"
           AND NOT x IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
          list(APPEND chiave "${p}=${x}")
        endif()
      endforeach()
    endforeach()
    if(NOT importato AND t STREQUAL target)
      get_property(collegate TARGET ${t} PROPERTY LINK_LIBRARIES)
    else()
      get_property(collegate TARGET ${t} PROPERTY INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(l IN LISTS collegate)
      if(NOT l MATCHES "^\\$<")
        list(APPEND da_vedere ${l})
        list(LENGTH da_vedere n)
      endif()
    endforeach()
  endwhile()
  get_target_property(opzioni ${target} BRX_PCH_OPZIONI)
  list(REMOVE_DUPLICATES chiave)
  list(SORT chiave)
  list(APPEND chiave "opzioni=${opzioni}")
  string(SHA1 chiave "${chiave}")
  set(${var} ${chiave} PARENT_SCOPE)
  set(${var_importate} ${importate} PARENT_SCOPE)
endfunction()

# brx_pch_crea(): one precompiled header per key (brx_pch_chiave) whose targets
# have six files or more in all, named after the first target that loads it
# and built with the installed libraries it reaches and its options.
function(brx_pch_crea)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  brx_pch_altri(${PROJECT_SOURCE_DIR})
  get_property(bersagli GLOBAL PROPERTY BRX_PCH_BERSAGLI)
  set(chiavi "")
  foreach(target IN LISTS bersagli)
    brx_pch_chiave(chiave importate ${target})
    set_property(TARGET ${target} PROPERTY BRX_PCH_CHIAVE ${chiave})
    set_property(TARGET ${target} PROPERTY BRX_PCH_IMPORTATE ${importate})
    get_target_property(n ${target} BRX_PCH_FILE)
    get_property(totale GLOBAL PROPERTY BRX_PCH_FILE_${chiave})
    if(NOT totale)
      set(totale 0)
    endif()
    math(EXPR totale "${totale} + ${n}")
    set_property(GLOBAL PROPERTY BRX_PCH_FILE_${chiave} ${totale})
  endforeach()
  set(lanciatore bash ${PROJECT_SOURCE_DIR}/cmake/precompila.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER_LAUNCHER})
  foreach(target IN LISTS bersagli)
    get_target_property(chiave ${target} BRX_PCH_CHIAVE)
    get_property(totale GLOBAL PROPERTY BRX_PCH_FILE_${chiave})
    if(totale LESS 6)
      continue()
    endif()
    get_property(pch GLOBAL PROPERTY BRX_PCH_${chiave})
    if(NOT pch)
      set(pch ${target}_intestazioni)
      set_property(GLOBAL PROPERTY BRX_PCH_${chiave} ${pch})
      # A copy in the build folder, so that the object's path is known here.
      configure_file(${PROJECT_SOURCE_DIR}/cmake/intestazioni_precompilate.cpp
                     ${PROJECT_BINARY_DIR}/${pch}.cpp COPYONLY)
      add_library(${pch} OBJECT ${PROJECT_BINARY_DIR}/${pch}.cpp)
      # The installed libraries the target's links reach, not the project's
      # (the header holds no header of the tree; a library of the tree may
      # itself load this header).
      get_target_property(importate ${target} BRX_PCH_IMPORTATE)
      target_link_libraries(${pch} PRIVATE brx_options ${importate})
      get_target_property(opzioni ${target} BRX_PCH_OPZIONI)
      if(opzioni)
        target_compile_options(${pch} PRIVATE ${opzioni})
      endif()
      set_target_properties(${pch} PROPERTIES AUTOMOC OFF
        # Made before the libraries it names are built: it needs their headers only.
        OPTIMIZE_DEPENDENCIES ON
        CXX_COMPILER_LAUNCHER "${lanciatore}")
    endif()
    set(file ${PROJECT_BINARY_DIR}/CMakeFiles/${pch}.dir/${pch}.cpp.o)
    # First on the line, before what a test program includes (brx_test_printer).
    target_compile_options(${target} BEFORE PRIVATE "SHELL:-include-pch ${file}")
    get_target_property(srcs ${target} BRX_PCH_SORGENTI)
    set_source_files_properties(${srcs} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${file})
    add_dependencies(${target} ${pch})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brx_pch_crea)

# brx_test(<folder> LIBS ... [LOCALES l1 l2 ...] [LOCALE_SUITES s1 s2 ...]
# [DECIMI_PER_TEST n]): one test program per folder (every .cpp of
# tests/<folder>), labelled by folder. CTest runs it once per gtest suite
# (a suite of more than 8 tests in parts), named "<folder>[<locale>].<Suite>"
# or ".<Suite>/<part>"; DECIMI_PER_TEST, the tenths of a second a test
# takes, orders a first run (1 when not given).
#
# Locales: every test runs under the first of LOCALES (C.UTF-8 without any),
# and once more under each further locale. Number reading, number formatting
# and file writing change with the locale (the separators users type and read,
# and the C library's conversions once a Qt application has set the process
# locale), and a suite reads it through calls of any depth: a list of the
# suites that do was left behind by the next suite that did. LOCALE_SUITES
# narrows the further locales to some suites: gtest suite names, * allowed, a
# name after "-" left out ("* -Schermate*": every suite but those, the window
# suites that cost most and read no number); without it, every suite. Names
# of suites to keep are refused.
function(brx_test folder)
  cmake_parse_arguments(A "" "DECIMI_PER_TEST" "LIBS;LOCALES;LOCALE_SUITES" ${ARGN})
  if(NOT A_LOCALE_SUITES)
    set(A_LOCALE_SUITES *)
  endif()
  # Suites left out by name, never a list of those kept: a suite new to the
  # folder runs under every locale.
  foreach(s IN LISTS A_LOCALE_SUITES)
    if(NOT s MATCHES "^(\\*|-.+)$")
      message(FATAL_ERROR "tests/${folder}: LOCALE_SUITES names \"${s}\" to keep: a suite missing from such a "
        "list runs under one locale only. Write \"*\" and leave suites out with \"-Suite\", or drop LOCALE_SUITES.")
    endif()
  endforeach()
  set(target test_${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE brx_options ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  brx_test_paths(${target})
  brx_test_options(${target})
  brx_test_unita(${target})
  brx_pch(${target})
  brx_test_printer(${target})
  if(NOT A_LOCALES)
    set(A_LOCALES C.UTF-8)
  endif()
  # The gtest filter of the suites that depend on the locale.
  set(incluse)
  set(escluse)
  foreach(s IN LISTS A_LOCALE_SUITES)
    if(s MATCHES "^-(.*)")
      list(APPEND escluse "${CMAKE_MATCH_1}.*")
    else()
      list(APPEND incluse "${s}.*")
    endif()
  endforeach()
  list(JOIN incluse ":" filtro_locale)
  if(escluse)
    list(JOIN escluse ":" escluse)
    string(APPEND filtro_locale "-${escluse}")
  endif()
  set(filtro "*")
  math(EXPR limite "600 * ${BRX_FATTORE_TEMPO}")
  if(NOT A_DECIMI_PER_TEST)
    set(A_DECIMI_PER_TEST 1)
  endif()
  set(n 0)
  foreach(loc IN LISTS A_LOCALES)
    # The runs under a further locale carry the label "locale_ulteriore" too
    # (labels joined by ","), so a run can keep to the first locale alone.
    if(n EQUAL 0)
      set(etichetta ${folder})
    else()
      set(etichetta "${folder},locale_ulteriore")
    endif()
    # One process per gtest suite, written after each link (cmake/scopri_suite.cmake).
    set(file_ctest ${CMAKE_CURRENT_BINARY_DIR}/${target}_suite_${n}.cmake)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND}
        -D "PROGRAMMA=$<TARGET_FILE:${target}>" -D "FILE_CTEST=${file_ctest}"
        -D "PREFISSO=${folder}[${loc}]." -D "FILTRO=${filtro}" -D "ETICHETTA=${etichetta}"
        -D "AMBIENTE=LC_ALL=${loc}" -D "LIMITE=${limite}" -D "PARTE=8"
        -D "PESO=${A_DECIMI_PER_TEST}"
        -P ${PROJECT_SOURCE_DIR}/cmake/scopri_suite.cmake
      BYPRODUCTS ${file_ctest}
      VERBATIM)
    # A program that failed to build shows as one failed test, not as a
    # CTest that cannot read its list.
    set(inclusione ${CMAKE_CURRENT_BINARY_DIR}/${target}_suite_${n}_inclusione.cmake)
    file(WRITE ${inclusione}
      "if(EXISTS [==[${file_ctest}]==])\n"
      "  include([==[${file_ctest}]==])\n"
      "else()\n"
      "  add_test([==[${folder}[${loc}].NON_COSTRUITO]==] [==[${target}_NON_COSTRUITO]==])\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${inclusione})
    math(EXPR n "${n} + 1")
    if(NOT incluse)
      break()
    endif()
    set(filtro "${filtro_locale}")
  endforeach()
endfunction()

# brx_moc_progetto(): every target with AUTOMOC runs moc through cmake/moc.sh.in,
# which leaves out the compiler's own include folders (the C++ and C library's):
# moc then makes the same files in a third of the processor time. The files
# it writes are the same; a cold build waited for the pages' library's moc.
function(brx_moc_progetto cartella)
  if(NOT TARGET Qt6::moc)
    return()
  endif()
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  if(NOT moc)
    return()
  endif()
  set(BRX_MOC ${moc})
  set(BRX_MOC_ESCLUSI "")
  foreach(d IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND BRX_MOC_ESCLUSI " \"${d}\"")
  endforeach()
  set(script ${PROJECT_BINARY_DIR}/moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in ${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  brx_moc_cartella(${cartella} ${script})
endfunction()
function(brx_moc_cartella cartella script)
  get_property(bersagli DIRECTORY ${cartella} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS bersagli)
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${script})
    endif()
  endforeach()
  get_property(sotto DIRECTORY ${cartella} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS sotto)
    brx_moc_cartella(${s} ${script})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brx_moc_progetto ${PROJECT_SOURCE_DIR})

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
  brx_pch(${name} ${A_LIBS})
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
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/cartella_di_lavoro.cpp)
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

# brx_pch(<target> <libraries>): with clang, the Qt, standard and GoogleTest
# headers of a library or test program with several files are parsed once into
# a precompiled header that each of its files loads (a test file compiles in
# half the time, a library file a third faster). The header is an object library
# of its own with the target's libraries and options, so it has the flags of the
# target's files; cmake/precompila.sh makes it the same in every clone (CMake's
# own precompiled headers name the clone's paths, so another clone would miss
# the compiler cache on every file that loads one). With GCC, loading one costs
# more than parsing the headers a file includes: none there.
function(brx_pch target)
  get_target_property(srcs ${target} SOURCES)
  list(LENGTH srcs n)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR n LESS 6)
    return()
  endif()
  set(pch ${target}_intestazioni)
  # A copy in the build folder, so that the object's path is known here.
  configure_file(${PROJECT_SOURCE_DIR}/cmake/intestazioni_precompilate.cpp
                 ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp COPYONLY)
  add_library(${pch} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp)
  target_link_libraries(${pch} PRIVATE brx_options ${ARGN})
  get_target_property(opzioni ${target} COMPILE_OPTIONS)
  if(opzioni)
    target_compile_options(${pch} PRIVATE ${opzioni})
  endif()
  set(lanciatore bash ${PROJECT_SOURCE_DIR}/cmake/precompila.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(${pch} PROPERTIES AUTOMOC OFF
    # Made before the libraries it names are built: it needs their headers only.
    OPTIMIZE_DEPENDENCIES ON
    CXX_COMPILER_LAUNCHER "${lanciatore}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${pch}.dir/${pch}.cpp.o)
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${file}")
  list(APPEND srcs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
  set_source_files_properties(${srcs} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${file})
  add_dependencies(${target} ${pch})
endfunction()

# brx_test(<folder> LIBS ... [LOCALES l1 l2 ...] [LOCALE_SUITES s1 s2 ...]): one
# test program per folder (every .cpp of tests/<folder>), labelled by folder.
#
# Locales: every test runs under the first of LOCALES (C.UTF-8 without any).
# Only number reading, number formatting and file writing change with the
# locale (the separators users type and read, and the C library's conversions
# once a Qt application has set the process locale), so only the suites that
# exercise them, LOCALE_SUITES, run once more under each further locale: gtest
# suite names, * allowed, a name after "-" left out. A suite belongs there when
# any of its tests reads the locale: the number helpers of app/ without fixed
# symbols, QLocale::system() or a default QLocale, numbers typed into fields,
# files written or read after the locale is set (the lists come from running
# each test alone with those calls traced). Everything else runs once.
function(brx_test folder)
  cmake_parse_arguments(A "" "" "LIBS;LOCALES;LOCALE_SUITES" ${ARGN})
  set(target test_${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE brx_options ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  brx_test_paths(${target})
  brx_test_options(${target})
  brx_test_unita(${target})
  brx_pch(${target} ${A_LIBS} GTest::gtest)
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
  foreach(loc IN LISTS A_LOCALES)
    gtest_discover_tests(${target}
      TEST_PREFIX "${folder}[${loc}]."
      TEST_FILTER "${filtro}"
      DISCOVERY_TIMEOUT 60
      # A test waiting on a dialog that never closes must not hold CI for long.
      PROPERTIES LABELS ${folder} ENVIRONMENT "LC_ALL=${loc}" TIMEOUT ${limite})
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

# Compiler settings shared by every target of the project.
add_library(brx_options INTERFACE)
# Worked figures depend on plain IEEE arithmetic: never fast-math, no FMA contraction.
target_compile_options(brx_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter -ffp-contract=off>)
target_compile_definitions(brx_options INTERFACE QT_USE_QSTRINGBUILDER)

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
endfunction()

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

# brx_test(<folder> LIBS ... [LOCALES l1 l2]): one test program per folder
# (every .cpp of tests/<folder>), labelled by folder; with LOCALES the whole
# program is registered once per locale so number handling runs under each.
function(brx_test folder)
  cmake_parse_arguments(A "" "" "LIBS;LOCALES" ${ARGN})
  set(target test_${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE brx_options ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  brx_test_paths(${target})
  brx_test_options(${target})
  if(NOT A_LOCALES)
    set(A_LOCALES C.UTF-8)
  endif()
  foreach(loc IN LISTS A_LOCALES)
    gtest_discover_tests(${target}
      TEST_PREFIX "${folder}[${loc}]."
      DISCOVERY_TIMEOUT 60
      # A test waiting on a dialog that never closes must not hold CI for long.
      PROPERTIES LABELS ${folder} ENVIRONMENT "LC_ALL=${loc}" TIMEOUT 600)
  endforeach()
endfunction()

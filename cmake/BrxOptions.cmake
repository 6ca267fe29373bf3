# Compiler settings shared by every target of the project.
add_library(brx_options INTERFACE)
target_compile_options(brx_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter -ffp-contract=off>)
# Worked figures depend on plain IEEE arithmetic: never fast-math, no FMA contraction.
target_compile_definitions(brx_options INTERFACE
  QT_USE_QSTRINGBUILDER)

# brx_library(<name> SOURCES ... LIBS ...): one library per folder.
function(brx_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC brx_options ${A_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# brx_test(<folder> SOURCES ... LIBS ... [LOCALES l1 l2]): one test program per
# folder, labelled by folder; with LOCALES the whole program is registered once
# per locale so number handling is exercised under each.
function(brx_test folder)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LOCALES" ${ARGN})
  set(target test_${folder})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE brx_options ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    BRX_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/${folder}/fixtures"
    BRX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  if(NOT A_LOCALES)
    set(A_LOCALES C.UTF-8)
  endif()
  foreach(loc IN LISTS A_LOCALES)
    gtest_discover_tests(${target}
      TEST_PREFIX "${folder}[${loc}]."
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${folder}
                 ENVIRONMENT "LC_ALL=${loc}")
  endforeach()
endfunction()

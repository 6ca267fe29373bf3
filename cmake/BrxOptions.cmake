# Compiler settings shared by every target of the project.
add_library(brx_options INTERFACE)
# Worked figures depend on plain IEEE arithmetic: never fast-math, no FMA contraction.
target_compile_options(brx_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter -ffp-contract=off>)
target_compile_definitions(brx_options INTERFACE QT_USE_QSTRINGBUILDER)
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
  brx_kind(kind ${A_LIBS})
  brx_pch(${name} lib_${kind})
endfunction()

# brx_kind(<var> <libs>...): "widgets" when the libraries bring the widget
# headers (Qt Widgets or Gui, or one of the *_ui libraries), else "core".
function(brx_kind var)
  set(kind core)
  foreach(l IN LISTS ARGN)
    if(l MATCHES "^Qt6::(Widgets|Gui)$|^brx_.*_ui$|^brx_modelli_installati$")
      set(kind widgets)
    endif()
  endforeach()
  set(${var} ${kind} PARENT_SCOPE)
endfunction()

# Precompiled headers. Every translation unit parses the same Qt, GoogleTest
# and standard headers; each kind of target (libraries or test programs, with
# or without widgets) gets one precompiled header, built once by a small donor
# target and reused by all the targets of that kind, whose flags match it (the
# libraries keep the build type, the test programs are built with -O0 -g0).
# Only system headers named with angle brackets go in: the generated header
# then holds no path of this tree, and the compiler cache still hits in
# another clone.
set(BRX_PCH_CORE
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <utility> <vector>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QString> <QStringList>)
set(BRX_PCH_WIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPainter>
  <QPointer> <QPushButton> <QStyle> <QTableWidget> <QToolButton>
  <QVBoxLayout> <QWidget>)

# brx_pch(<target> <lib_core|lib_widgets|test_core|test_widgets>)
function(brx_pch target kind)
  if(NOT TARGET brx_pch_${kind})
    set(vuoto ${PROJECT_BINARY_DIR}/pch/vuoto.cpp)
    file(CONFIGURE OUTPUT ${vuoto} CONTENT "")
    add_library(brx_pch_${kind} OBJECT ${vuoto})
    set_target_properties(brx_pch_${kind} PROPERTIES AUTOMOC OFF)
    set(headers ${BRX_PCH_CORE})
    set(libs brx_options Qt6::Core)
    if(kind MATCHES "widgets")
      list(APPEND headers ${BRX_PCH_WIDGETS})
      list(APPEND libs Qt6::Gui Qt6::Widgets)
    endif()
    if(kind MATCHES "^test_")
      list(APPEND headers <gtest/gtest.h>)
      list(APPEND libs GTest::gtest)
      brx_test_options(brx_pch_${kind})
    endif()
    target_link_libraries(brx_pch_${kind} PRIVATE ${libs})
    target_precompile_headers(brx_pch_${kind} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM brx_pch_${kind})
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
endfunction()

# brx_test_options(<target>): test programs are compiled fast, without
# optimisation or debug information; the libraries they test keep the build type.
function(brx_test_options target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-O0 -g0>)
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
# files written or read after the locale is set. Everything else runs once.
function(brx_test folder)
  cmake_parse_arguments(A "" "" "LIBS;LOCALES;LOCALE_SUITES" ${ARGN})
  set(target test_${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE brx_options ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  brx_test_paths(${target})
  brx_test_options(${target})
  brx_kind(kind ${A_LIBS})
  brx_pch(${target} test_${kind})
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
  foreach(loc IN LISTS A_LOCALES)
    gtest_discover_tests(${target}
      TEST_PREFIX "${folder}[${loc}]."
      TEST_FILTER "${filtro}"
      DISCOVERY_TIMEOUT 60
      # A test waiting on a dialog that never closes must not hold CI for long.
      PROPERTIES LABELS ${folder} ENVIRONMENT "LC_ALL=${loc}" TIMEOUT 600)
    if(NOT incluse)
      break()
    endif()
    set(filtro "${filtro_locale}")
  endforeach()
endfunction()

// The installed headers the files of a library or test program include, made
// once per target into a precompiled header (clang builds only). Read by
// cmake/precompila.sh, not compiled: only "#include <...>" lines, each under at
// most one "#ifdef" of a macro the target defines where it has that part, and
// only installed headers (the same bytes in every clone keep the compiler
// cache valid).
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtCore>
#ifdef QT_GUI_LIB
#include <QtGui>
#endif
#ifdef QT_WIDGETS_LIB
#include <QtWidgets>
#endif
#ifdef QT_PRINTSUPPORT_LIB
#include <QtPrintSupport>
#endif
#ifdef QT_TESTLIB_LIB
#include <QtTest>
#endif
#ifdef GTEST_HAS_PTHREAD // defined for the programs that link GoogleTest
#include <gtest/gtest.h>
#endif

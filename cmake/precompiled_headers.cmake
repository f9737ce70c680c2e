# Precompiled headers: Qt's and the standard headers that nearly every file of the widget code
# includes, parsed once for the whole build instead of once for each file (a test's file spends
# three quarters of its compile time in them). Every target given to ohm_use_widgets_pch shares
# them: libraries, the program, tests and benchmarks alike.
#
# GCC takes a precompiled header only where it was made with the same options and macros; where
# it was not, it warns (-Winvalid-pch) and reads the headers themselves. So the header is made
# with the flags every library has (ohm_widgets_pch, -fPIC) and, where programs are compiled
# otherwise, with those of every program too (ohm_widgets_pch_exe, -fPIE: Qt 6.8 leaves them so;
# Qt 6.4 asks for -fPIC everywhere, and there one header serves both). Each is made with the
# macros of Qt's widgets alone, which every user defines too; a user's other macros (QtTest's,
# GoogleTest's, a library's own) appear in none of the headers below, so they do not count.
# Hence only targets that link Qt's widgets, and nothing Qt-free or widget-free (the runtime
# keeps to Qt's core library, and its code must not see the widgets' declarations).
#
# -DOHM_PCH=OFF builds every file from its own includes alone: the way to check that each file
# includes what it uses.
option(OHM_PCH "Precompile the Qt and standard headers shared by the widget code" ON)

# All of Qt's core module, which every QtTest test includes whole, then the widget and GUI classes
# the code uses most, then the standard headers.
set(OHM_WIDGETS_PCH_HEADERS
  <QtCore>
  <QGuiApplication> <QApplication> <QWidget> <QWindow> <QScreen> <QStyle> <QStyleHints>
  <QAccessible> <QAccessibleWidget> <QAbstractButton> <QPushButton> <QLabel> <QLineEdit>
  <QGroupBox> <QComboBox> <QAbstractItemView> <QMenu> <QMessageBox> <QStyleOptionFrame>
  <QStyleOptionComboBox> <QPainter> <QImage> <QPixmap> <QIcon> <QColor> <QFont> <QClipboard>
  <QKeyEvent>
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <limits>
  <memory> <optional> <span> <string> <string_view> <utility> <vector>)

if(OHM_PCH)
  # Each from a source of nothing but an empty main (CMake makes a precompiled header only for a
  # language the target has a source in); the program is built only for its header.
  add_library(ohm_widgets_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/widgets_pch.cpp)
  set(OHM_WIDGETS_PCH_EXE ohm_widgets_pch)
  set(holders ohm_widgets_pch)
  get_target_property(qt_core_options Qt6::Core INTERFACE_COMPILE_OPTIONS)
  if(NOT "-fPIC" IN_LIST qt_core_options)
    add_executable(ohm_widgets_pch_exe EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/widgets_pch.cpp)
    set(OHM_WIDGETS_PCH_EXE ohm_widgets_pch_exe)
    list(APPEND holders ohm_widgets_pch_exe)
  endif()
  foreach(holder ${holders})
    target_link_libraries(${holder} PRIVATE Qt6::Widgets ohm_warnings)
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_precompile_headers(${holder} PRIVATE ${OHM_WIDGETS_PCH_HEADERS})
  endforeach()
endif()

# The targets given share the precompiled header made for their kind. AUTOMOC's
# mocs_compilation.cpp of a target whose headers have no Q_OBJECT, Q_GADGET or Q_NAMESPACE is all
# but empty: reading the precompiled header would be nearly all of its compile time, so it goes
# without.
function(ohm_use_widgets_pch)
  if(NOT OHM_PCH)
    return()
  endif()
  foreach(target ${ARGN})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} REUSE_FROM ${OHM_WIDGETS_PCH_EXE})
    else()
      target_precompile_headers(${target} REUSE_FROM ohm_widgets_pch)
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(moc_headers FALSE)
    foreach(source ${sources})
      if(source MATCHES "\\.(h|hpp|hxx)$")
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        file(STRINGS ${source} moc_macros REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
        if(moc_macros)
          set(moc_headers TRUE)
        endif()
      endif()
    endforeach()
    if(NOT moc_headers)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                  TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

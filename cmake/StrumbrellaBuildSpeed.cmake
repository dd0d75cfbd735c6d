# What keeps a build from scratch short: precompiled headers shared between targets, and the
# Release check as a set of object files compiled beside the checked build.
#
# Every target that strumbrella_apply_defaults() or strumbrella_add_tool() set up carries its
# flag set in the STRUMBRELLA_FLAG_SET property. strumbrella_finish_targets(), called once after
# every folder was added, then walks all targets; so a target added anywhere later gets both
# without a line in its own folder.

# The Qt and standard headers most of our sources include, parsed once per flag set instead of
# once per source. A source still includes what it uses: these only come parsed already.
set(STRUMBRELLA_PCH_STANDARD_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <utility> <vector>)
set(STRUMBRELLA_PCH_CORE_HEADERS
  <QByteArray> <QCoreApplication> <QDebug> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QList> <QMap>
  <QObject> <QPointer> <QRegularExpression> <QSet> <QSettings> <QString> <QStringList> <QTextStream>
  <QTimer> <QUrl> <QVector>)
set(STRUMBRELLA_PCH_GUI_HEADERS <QColor> <QFont> <QImage> <QPainter> <QPainterPath> <QPixmap>)
set(STRUMBRELLA_PCH_WIDGET_HEADERS
  <QAction> <QApplication> <QBoxLayout> <QDialog> <QFrame> <QLabel> <QLineEdit> <QMenu> <QMouseEvent>
  <QPushButton> <QWidget>)
set(STRUMBRELLA_PCH_TEST_HEADERS <QSignalSpy> <QTemporaryDir> <QtTest>)

# One target per header set and flag set builds the precompiled header; the others reuse it. It is
# only valid with the very same compile options, so each is set up by the same function as its
# users: the library code's and the tests' by strumbrella_apply_defaults(), the generators' by
# strumbrella_add_tool().
function(strumbrella_add_pch_target name headers)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Holds the precompiled header that other targets reuse.\n")
  endif()
  add_library(${name} OBJECT ${source})
  target_precompile_headers(${name} PRIVATE ${headers})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  set_property(TARGET ${name} PROPERTY STRUMBRELLA_PCH_SOURCE ON)
endfunction()

# Qt's headers check QT_GUI_LIB and its kind only in the test library's headers, but a precompiled
# header is refused by any target that lacks a definition it was made with. So the library code's
# and the generators' headers see the Qt folders without the modules' definitions (QT_CORE_LIB
# and, in Release, QT_NO_DEBUG, which every target has), and the tests' see all the modules
# every test links through the test support.
function(strumbrella_pch_qt_folders target)
  target_link_libraries(${target} PRIVATE Qt5::Core)
  foreach(module Qt5::Gui Qt5::Widgets)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

function(strumbrella_add_pch_targets)
  set(code_headers ${STRUMBRELLA_PCH_STANDARD_HEADERS} ${STRUMBRELLA_PCH_CORE_HEADERS}
                   ${STRUMBRELLA_PCH_GUI_HEADERS} ${STRUMBRELLA_PCH_WIDGET_HEADERS})
  strumbrella_add_pch_target(strumbrella_pch_code "${code_headers}")
  strumbrella_pch_qt_folders(strumbrella_pch_code)
  strumbrella_apply_defaults(strumbrella_pch_code)

  if(TARGET TestSupport)
    strumbrella_add_pch_target(strumbrella_pch_tests "${code_headers};${STRUMBRELLA_PCH_TEST_HEADERS}")
    target_link_libraries(strumbrella_pch_tests PRIVATE Qt5::Widgets Qt5::Network Qt5::Test)
    strumbrella_apply_defaults(strumbrella_pch_tests)
  endif()

  strumbrella_add_pch_target(strumbrella_pch_tool
    "${STRUMBRELLA_PCH_STANDARD_HEADERS};${STRUMBRELLA_PCH_CORE_HEADERS};${STRUMBRELLA_PCH_GUI_HEADERS}")
  strumbrella_pch_qt_folders(strumbrella_pch_tool)
  strumbrella_tool_defaults(strumbrella_pch_tool)
endfunction()

# All targets defined in <folder> and below it.
function(strumbrella_collect_targets folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    strumbrella_collect_targets(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The precompiled header <target> can use, in <out>; empty when none fits its options.
function(strumbrella_pch_for target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(flag_set ${target} STRUMBRELLA_FLAG_SET)
  get_target_property(own_headers ${target} PRECOMPILE_HEADERS)
  get_target_property(is_source ${target} STRUMBRELLA_PCH_SOURCE)
  if(NOT flag_set OR own_headers OR is_source)
    return()
  endif()
  if(flag_set STREQUAL "tool")
    set(pch strumbrella_pch_tool)
  else()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(TARGET strumbrella_pch_tests AND "TestSupport" IN_LIST libraries)
      set(pch strumbrella_pch_tests)
    else()
      set(pch strumbrella_pch_code)
    endif()
  endif()
  # A target with options or an NDEBUG of its own would find the header invalid.
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(pch_options ${pch} COMPILE_OPTIONS)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  if(NOT "${options}" STREQUAL "${pch_options}" OR "NDEBUG" IN_LIST definitions)
    return()
  endif()
  # Sources with options of their own are compiled without it.
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    get_source_file_property(source_options ${source} DIRECTORY ${source_dir} COMPILE_OPTIONS)
    get_source_file_property(source_definitions ${source} DIRECTORY ${source_dir} COMPILE_DEFINITIONS)
    if(source_options OR source_definitions)
      set_source_files_properties(${source} DIRECTORY ${source_dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  set(${out} ${pch} PARENT_SCOPE)
endfunction()

# The Release check: every target's C++ sources compiled once more as object files, with the
# Release options (NDEBUG and QT_NO_DEBUG, so no assertions, and full optimisation, whose
# warnings differ) and without the sanitizers. Nothing is linked and no generator runs: the
# check is that code and tests compile without assertions. The twins use the original
# target's include folders, definitions and moc output.
set(STRUMBRELLA_RELEASE_CHECK_OPTIONS -O3 -g0)
set(STRUMBRELLA_RELEASE_CHECK_DEFINITIONS NDEBUG QT_NO_DEBUG)

function(strumbrella_add_release_twin target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(compiled)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
      list(APPEND compiled ${source})
    endif()
  endforeach()
  if(NOT compiled)
    return()
  endif()
  set(twin release_check_${target})
  add_library(${twin} OBJECT EXCLUDE_FROM_ALL ${compiled})
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(autogen ${binary_dir}/${target}_autogen)
    target_sources(${twin} PRIVATE ${autogen}/mocs_compilation.cpp)
    set_source_files_properties(${autogen}/mocs_compilation.cpp PROPERTIES GENERATED ON)
    target_include_directories(${twin} PRIVATE ${autogen}/include)
    add_dependencies(${twin} ${target}_autogen)
  endif()
  set_target_properties(${twin} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  get_target_property(is_source ${target} STRUMBRELLA_PCH_SOURCE)
  if(is_source)
    get_target_property(headers ${target} PRECOMPILE_HEADERS)
    target_precompile_headers(${twin} PRIVATE ${headers})
    set_property(TARGET ${twin} PROPERTY STRUMBRELLA_PCH_SOURCE ON)
  endif()
  # Qt's own folders as system folders, as in the original.
  target_link_libraries(${twin} PRIVATE Qt5::Widgets Qt5::Network Qt5::Xml Qt5::Multimedia Qt5::Test)
  target_include_directories(${twin} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${twin} PRIVATE
    $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS> ${STRUMBRELLA_RELEASE_CHECK_DEFINITIONS})
  get_target_property(options ${target} COMPILE_OPTIONS)
  list(REMOVE_ITEM options ${STRUMBRELLA_SANITIZER_FLAGS})
  target_compile_options(${twin} PRIVATE ${STRUMBRELLA_RELEASE_CHECK_OPTIONS} ${options})
  add_dependencies(strumbrella_release_check ${twin})
endfunction()

# Gives every target its precompiled header and, when asked for, its Release twin.
function(strumbrella_finish_targets)
  if(STRUMBRELLA_PRECOMPILED_HEADERS)
    strumbrella_add_pch_targets()
  endif()
  strumbrella_collect_targets(${CMAKE_SOURCE_DIR} targets)

  if(STRUMBRELLA_RELEASE_CHECK)
    add_custom_target(strumbrella_release_check)
    foreach(target ${targets})
      get_target_property(flag_set ${target} STRUMBRELLA_FLAG_SET)
      if(flag_set)
        strumbrella_add_release_twin(${target})
      endif()
    endforeach()
  endif()

  if(NOT STRUMBRELLA_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(target ${targets})
    strumbrella_pch_for(${target} pch)
    if(pch)
      target_precompile_headers(${target} REUSE_FROM ${pch})
      if(TARGET release_check_${target})
        target_precompile_headers(release_check_${target} REUSE_FROM release_check_${pch})
      endif()
    endif()
  endforeach()
endfunction()

# The Release check as a set of object files compiled beside the checked build, the batches
# of sources compiled as one, and the test programs' shared precompiled header.
#
# Every target that strumbrella_apply_defaults() or strumbrella_add_tool() set up carries its
# flag set in the STRUMBRELLA_FLAG_SET property, and every test program that strumbrella_add_test()
# made (and helper library of strumbrella_add_test_library()) the STRUMBRELLA_TEST_PROGRAM
# property; those, the helper programs the tests start and the libraries only tests link carry
# STRUMBRELLA_TESTS_ONLY. strumbrella_finish_targets(), called once after every folder was added,
# then walks all targets; so a target added anywhere later gets its twin, its batches and its
# precompiled header without a line in its own folder.

# The Release check: every target's C++ sources compiled once more as object files, with the
# Release options (NDEBUG and QT_NO_DEBUG, so no assertions, and full optimisation, whose
# warnings differ) and without the sanitizers. Nothing is linked and no generator runs: the
# check is that code and tests compile without assertions. The twins use the original
# target's include folders, definitions and moc output.
#
# The test programs, their helpers and the libraries only they link are never built with
# optimisation (only the checked build and the ThreadSanitizer build run them), and the generators
# are optimised in every build with their own options, which come last and so hold in the twin
# too: for both only assertions make a difference. Their source is checked when it, or a header of
# the project that it includes, names an assertion or the macros that switch them. Libraries, the
# program and every other program (the benchmarks are built in Release) are checked whole.
set(STRUMBRELLA_RELEASE_CHECK_OPTIONS -O3 -g0)
set(STRUMBRELLA_RELEASE_CHECK_DEFINITIONS NDEBUG QT_NO_DEBUG)
set(STRUMBRELLA_ASSERTION_PATTERN "(^|[^_A-Za-z0-9])(assert[ \t]*\\(|Q_ASSERT|Q_CHECK_PTR|NDEBUG|QT_NO_DEBUG|QT_DEBUG)")
# Where the project's headers are found from an #include <...> line.
set(STRUMBRELLA_HEADER_ROOTS ${CMAKE_SOURCE_DIR}/libs/cpp ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_SOURCE_DIR}/app
    ${CMAKE_SOURCE_DIR}/tools)

# strumbrella_names_assertions(<file> <out>)
# Sets <out> to TRUE when <file>, or a header of the project that it includes (at any depth),
# names an assertion macro or NDEBUG. Headers that are not found in the file's folder or under the
# project's header roots (Qt's, the system's) are not read. Each file is read once per configuration.
function(strumbrella_names_assertions file out)
  get_property(known GLOBAL PROPERTY "STRUMBRELLA_ASSERTIONS:${file}" SET)
  if(known)
    get_property(answer GLOBAL PROPERTY "STRUMBRELLA_ASSERTIONS:${file}")
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  # Marked first, so that headers that include one another end.
  set_property(GLOBAL PROPERTY "STRUMBRELLA_ASSERTIONS:${file}" FALSE)
  set(answer FALSE)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]|${STRUMBRELLA_ASSERTION_PATTERN}")
  get_filename_component(folder ${file} DIRECTORY)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      set(answer TRUE)
      break()
    endif()
    set(name ${CMAKE_MATCH_1})
    foreach(root ${folder} ${STRUMBRELLA_HEADER_ROOTS})
      if(EXISTS ${root}/${name} AND NOT IS_DIRECTORY ${root}/${name})
        get_filename_component(header ${root}/${name} ABSOLUTE)
        strumbrella_names_assertions(${header} included)
        if(included)
          set(answer TRUE)
        endif()
        break()
      endif()
    endforeach()
    if(answer)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "STRUMBRELLA_ASSERTIONS:${file}" ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

function(strumbrella_add_release_twin target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(tests_only ${target} STRUMBRELLA_TESTS_ONLY)
  get_target_property(flag_set ${target} STRUMBRELLA_FLAG_SET)
  set(compiled)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
      set(checked TRUE)
      if(tests_only OR flag_set STREQUAL "tool")
        strumbrella_names_assertions(${source} checked)
      endif()
      if(checked)
        list(APPEND compiled ${source})
      endif()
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
    # Moc's output is the same with or without assertions; the tests' sources are checked alone.
    if(NOT tests_only)
      target_sources(${twin} PRIVATE ${autogen}/mocs_compilation.cpp)
      set_source_files_properties(${autogen}/mocs_compilation.cpp PROPERTIES GENERATED ON)
    endif()
    target_include_directories(${twin} PRIVATE ${autogen}/include)
    add_dependencies(${twin} ${target}_autogen)
  endif()
  get_target_property(unity ${target} UNITY_BUILD)
  set_target_properties(${twin} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF UNITY_BUILD ${unity})
  # Qt's own folders as system folders, as in the original.
  target_link_libraries(${twin} PRIVATE Qt5::Widgets Qt5::Network Qt5::Xml Qt5::Multimedia Qt5::Test)
  target_include_directories(${twin} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${twin} PRIVATE
    $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS> ${STRUMBRELLA_RELEASE_CHECK_DEFINITIONS})
  get_target_property(options ${target} COMPILE_OPTIONS)
  list(REMOVE_ITEM options ${STRUMBRELLA_SANITIZER_FLAGS} ${STRUMBRELLA_THREAD_SANITIZER_FLAGS})
  target_compile_options(${twin} PRIVATE ${STRUMBRELLA_RELEASE_CHECK_OPTIONS} ${options})
  add_dependencies(strumbrella_release_check ${twin})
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

# Writes <file> only when <content> differs from what it holds, so that configuring again does not
# make Ninja compile it again.
function(strumbrella_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} present)
    if(present STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# strumbrella_batch_sources(<target>)
# Compiles the C++ sources of a target whose UNITY_BUILD is on in batches of UNITY_BUILD_BATCH_SIZE,
# in the order they are listed, as CMake's own unity build would; but the batch files are ours.
# A source that includes its own moc output, or has compile options of its own, is compiled alone.
# CMake's batch files include every source by its absolute path, so a checkout in another folder
# writes other batch files, and the compile cache, which keys a compile on the file's text,
# cannot reuse a single batch there. Ours include each source by its path relative to the batch
# file, the same in every checkout. The target then compiles its batch files instead of those
# sources; a batch of one source compiles that source as it is. A generated source in a batch
# must be made by a target this one depends on (as the Release twins depend on their moc step).
function(strumbrella_batch_sources target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT unity)
    return()
  endif()
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(folder ${binary_dir}/${target}_batches)
  set(kept)
  set(batch)
  set(index 0)
  # Appends a finished batch to the target's sources: its file, or its one source as it is.
  macro(strumbrella_close_batch)
    list(LENGTH batch count)
    if(count EQUAL 1)
      list(APPEND kept ${batch})
    elseif(count GREATER 1)
      set(content "// Sources of ${target} compiled as one.\n")
      foreach(member ${batch})
        file(RELATIVE_PATH member ${folder} ${member})
        string(APPEND content "#include \"${member}\"\n")
      endforeach()
      strumbrella_write_if_changed(${folder}/batch_${index}.cpp "${content}")
      list(APPEND kept ${folder}/batch_${index}.cpp)
      math(EXPR index "${index} + 1")
    endif()
    set(batch)
  endmacro()
  foreach(source ${sources})
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source MATCHES "\\$<")
      list(APPEND kept ${source})
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      if(EXISTS ${source_dir}/${source})
        set(source ${source_dir}/${source})
      else()
        set(source ${binary_dir}/${source})
      endif()
    endif()
    # A source that includes its own moc output (a test program's class) stays out: moc finds
    # what it needs only in a source it is given.
    get_filename_component(name ${source} NAME_WLE)
    if(EXISTS ${source})
      file(STRINGS ${source} own_moc REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${name}\\.moc[>\"]")
      if(own_moc)
        list(APPEND kept ${source})
        continue()
      endif()
    endif()
    # A source with options of its own (an optimised helper of the tests) stays out too: in a
    # batch it would compile with the target's options only.
    set(own_options FALSE)
    foreach(property COMPILE_OPTIONS COMPILE_FLAGS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(own_options TRUE)
      endif()
    endforeach()
    if(own_options)
      list(APPEND kept ${source})
      continue()
    endif()
    # Qt's moc step looks at the header beside each source it is given; the batch hides the
    # source, so the header is named instead.
    get_filename_component(header ${source} NAME_WLE)
    get_filename_component(header_dir ${source} DIRECTORY)
    if(EXISTS ${header_dir}/${header}.h)
      list(APPEND kept ${header_dir}/${header}.h)
    endif()
    list(APPEND batch ${source})
    list(LENGTH batch count)
    if(size AND count EQUAL size)
      strumbrella_close_batch()
    endif()
  endforeach()
  strumbrella_close_batch()
  set_target_properties(${target} PROPERTIES SOURCES "${kept}" UNITY_BUILD OFF)
endfunction()

# The test programs' shared precompiled header: Qt's test module with the parts of Qt it includes,
# which every test program parses through its harness. It is made once, by a target of its own
# with the test programs' options, and every test program compiles with it; a source whose
# options differ from those compiles without it (the compiler then reads the headers). Loading a
# larger header (all of Qt's widgets) costs about as much as it saves here. The compile cache
# keeps compiles that use it only when it ignores the header's time and definitions.
function(strumbrella_share_test_header targets)
  set(programs)
  foreach(target ${targets})
    get_target_property(test_program ${target} STRUMBRELLA_TEST_PROGRAM)
    if(test_program)
      list(APPEND programs ${target})
    endif()
  endforeach()
  if(NOT programs)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/strumbrella_test_header.cpp)
  strumbrella_write_if_changed(${source} "// Makes the test programs' precompiled header.\n")
  set(donor strumbrella_test_header)
  add_library(${donor} OBJECT ${source})
  # The test programs' options: the harness's usage requirements and the project's flag set.
  target_link_libraries(${donor} PRIVATE TestSupport)
  strumbrella_apply_defaults(${donor})
  set_property(TARGET ${donor} PROPERTY STRUMBRELLA_FLAG_SET)
  set_property(TARGET ${donor} PROPERTY AUTOMOC OFF)
  # Made after the batches; CMake's own batch file would name the source by its absolute path.
  set_property(TARGET ${donor} PROPERTY UNITY_BUILD OFF)
  target_precompile_headers(${donor} PRIVATE <QtTest>)
  set(launcher)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  foreach(target ${donor} ${programs})
    if(NOT target STREQUAL donor)
      target_precompile_headers(${target} REUSE_FROM ${donor})
      # Loading the header takes seconds; moc's file of a test program mostly holds nothing.
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${launcher})
    # A source with options of its own then compiles without the header instead of failing.
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  endforeach()
endfunction()

# Every target runs moc through a wrapper that keeps it out of the compiler's own folders, and the
# targets of the tests' folders out of Qt's module headers too (see MocOwnHeaders.sh.in); their moc
# output is the same, at a fraction of the time.
function(strumbrella_trim_moc targets)
  get_target_property(moc Qt5::moc IMPORTED_LOCATION)
  foreach(folder ${Qt5Core_INCLUDE_DIRS})
    if(EXISTS ${folder}/QtCore/qglobal.h)
      get_filename_component(qt_headers ${folder} ABSOLUTE)
    endif()
  endforeach()
  if(NOT moc OR NOT qt_headers)
    return()
  endif()
  set(STRUMBRELLA_MOC ${moc})
  set(STRUMBRELLA_QT_HEADERS ${qt_headers})
  # The compiler's own macros, once for every target (CMake would ask the compiler again in each
  # target's moc step): those of the system, the compiler and the language standard are the same
  # for all of them.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${CMAKE_CXX17_STANDARD_COMPILE_OPTION} -dM -E -x c++ /dev/null
    OUTPUT_VARIABLE predefines RESULT_VARIABLE failed)
  if(failed)
    return()
  endif()
  set(STRUMBRELLA_MOC_PREDEFINES ${CMAKE_BINARY_DIR}/moc_predefs.h)
  strumbrella_write_if_changed(${STRUMBRELLA_MOC_PREDEFINES} "${predefines}")
  # The compiler's folders, as shell patterns of the arguments that name them.
  set(system_folders)
  foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    list(APPEND system_folders "\"-I${folder}\"")
  endforeach()
  list(JOIN system_folders "|" STRUMBRELLA_MOC_DROPPED)
  set(library_wrapper ${CMAKE_BINARY_DIR}/moc-without-system-headers.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/MocOwnHeaders.sh.in ${library_wrapper}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE @ONLY)
  string(APPEND STRUMBRELLA_MOC_DROPPED "|\"-I${qt_headers}\"/Qt*")
  set(test_wrapper ${CMAKE_BINARY_DIR}/moc-own-headers.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/MocOwnHeaders.sh.in ${test_wrapper}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE @ONLY)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    set_property(TARGET ${target} PROPERTY AUTOMOC_COMPILER_PREDEFINES OFF)
    get_target_property(source_dir ${target} SOURCE_DIR)
    string(FIND "${source_dir}/" "${CMAKE_SOURCE_DIR}/tests/" position)
    if(position EQUAL 0)
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${test_wrapper})
    else()
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${library_wrapper})
    endif()
  endforeach()
endfunction()

# Gives every target its Release twin when the check is asked for, then its batches, and the
# test programs their precompiled header.
function(strumbrella_finish_targets)
  strumbrella_collect_targets(${CMAKE_SOURCE_DIR} targets)
  if(STRUMBRELLA_RELEASE_CHECK)
    add_custom_target(strumbrella_release_check)
    foreach(target ${targets})
      get_target_property(flag_set ${target} STRUMBRELLA_FLAG_SET)
      if(flag_set)
        strumbrella_add_release_twin(${target})
      endif()
    endforeach()
    strumbrella_collect_targets(${CMAKE_SOURCE_DIR} targets)
  endif()
  foreach(target ${targets})
    strumbrella_batch_sources(${target})
  endforeach()
  strumbrella_share_test_header("${targets}")
  strumbrella_trim_moc("${targets}")
endfunction()

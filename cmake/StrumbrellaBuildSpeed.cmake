# The Release check as a set of object files compiled beside the checked build.
#
# Every target that strumbrella_apply_defaults() or strumbrella_add_tool() set up carries its
# flag set in the STRUMBRELLA_FLAG_SET property. strumbrella_finish_targets(), called once after
# every folder was added, then walks all targets; so a target added anywhere later gets its twin
# without a line in its own folder.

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
  get_target_property(unity ${target} UNITY_BUILD)
  set_target_properties(${twin} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF UNITY_BUILD ${unity})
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

# Gives every target its Release twin when the check is asked for.
function(strumbrella_finish_targets)
  if(NOT STRUMBRELLA_RELEASE_CHECK)
    return()
  endif()
  strumbrella_collect_targets(${CMAKE_SOURCE_DIR} targets)
  add_custom_target(strumbrella_release_check)
  foreach(target ${targets})
    get_target_property(flag_set ${target} STRUMBRELLA_FLAG_SET)
    if(flag_set)
      strumbrella_add_release_twin(${target})
    endif()
  endforeach()
endfunction()

# Shared settings for every target of the project.

set(STRUMBRELLA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
set(STRUMBRELLA_THREAD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)

# Warnings as errors and, in the test build, the sanitizers (ThreadSanitizer in a build of its own).
function(strumbrella_apply_defaults target)
  set_property(TARGET ${target} PROPERTY STRUMBRELLA_FLAG_SET code)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(STRUMBRELLA_SANITIZE)
    target_compile_options(${target} PRIVATE ${STRUMBRELLA_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${STRUMBRELLA_SANITIZER_FLAGS})
  elseif(STRUMBRELLA_THREAD_SANITIZE)
    target_compile_options(${target} PRIVATE ${STRUMBRELLA_THREAD_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${STRUMBRELLA_THREAD_SANITIZER_FLAGS})
  endif()
endfunction()

# strumbrella_require_listed(<folder> <listed files>...)
# Fails the configuration when a source file lies in <folder> (or below it) without being listed,
# so a file that was added but forgotten cannot silently stay out of the build.
function(strumbrella_require_listed folder)
  file(GLOB_RECURSE present RELATIVE ${folder} ${folder}/*.cpp ${folder}/*.h)
  list(FILTER present EXCLUDE REGEX "^_resources/")
  set(listed ${ARGN})
  list(REMOVE_ITEM present ${listed})
  if(present)
    message(FATAL_ERROR "Sources in ${folder} that no CMakeLists.txt lists: ${present}")
  endif()
endfunction()

# strumbrella_add_library(<name> SOURCES <files>... DEPENDS <targets>...)
# A static library from the listed files below libs/cpp/<name>/.
# Include paths are rooted at libs/cpp so code writes #include <QMWidgets/application/App.h>.
function(strumbrella_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  strumbrella_require_listed(${CMAKE_CURRENT_SOURCE_DIR} ${ARG_SOURCES})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/libs/cpp)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  strumbrella_apply_defaults(${name})
endfunction()

# Build-time generators: optimised and never sanitized, even in the test build,
# because they only produce assets and must stay fast.
function(strumbrella_tool_defaults target)
  set_property(TARGET ${target} PROPERTY STRUMBRELLA_FLAG_SET tool)
  target_compile_options(${target} PRIVATE -O2 -Wall -Wextra -Werror)
endfunction()

function(strumbrella_add_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  strumbrella_tool_defaults(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/libs/cpp ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()

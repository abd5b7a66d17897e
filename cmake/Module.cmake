# quietrooms_warnings(target): the project's warning set on one target.
function(quietrooms_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  # In a batch every source is an included file, and GCC takes a type of an included file that uses the anonymous
  # namespace (a test fixture's base, a local helper) for a header's; each source is included once, so nothing clashes.
  target_compile_options(${target} PRIVATE $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage>)
  if(QR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# quietrooms_test_program(target): a test program's own code is built at -O1, which compiles in two thirds of the
# time of -O2, and under the sanitizers at -O0, which compiles instrumented code in three fifths of the time of -O1;
# the engine and game code it tests keep their optimisation, so the tests run about as fast.
function(quietrooms_test_program target)
  quietrooms_warnings(${target})
  if(QR_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# quietrooms_module(name [DEPS ...] [PRIVATE_DEPS ...]): one static library made of every
# source file in the calling folder and its subfolders; headers are included as
# "<module>/<Header>.h" relative to the folder's parent.
function(quietrooms_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A module that has only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  quietrooms_warnings(${name})
endfunction()

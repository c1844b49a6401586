# Compiler and linker settings that hold for everything in the project.
option(PLUMTAG_CHECKED "Trap undefined behaviour, overruns and use after free" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
add_compile_options(-g1 -funsigned-char -fno-exceptions -fno-rtti -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
add_link_options(-static)

if(PLUMTAG_CHECKED)
    add_compile_options(-O0 -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong)
    add_compile_definitions(PLUMTAG_CHECKED _GLIBCXX_ASSERTIONS)
    add_link_options(-fstack-protector-strong)
else()
    add_compile_options(-O2)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# What the project's own code is compiled with. Records are often built from only some of their fields.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${GENERATED_DIR})

# A target that only holds a precompiled header for others to reuse.
function(add_precompiled_header name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE project_options)
    target_precompile_headers(${name} PRIVATE
        <windows.h> <algorithm> <array> <cstdint> <cstring> <optional> <span> <string_view> <utility> ${ARGN})
endfunction()

# The program's data files, all made from text sources by the tools.
add_custom_target(program_data)

# Runs a module of tools/ whenever it or one of its sources changes.
function(add_tool_step name)
    cmake_parse_arguments(PARSE_ARGV 1 step "" "MODULE" "ARGUMENTS;SOURCES;BYPRODUCTS")
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
        tools/${step_MODULE}/*.py tools/${step_MODULE}.py ${step_SOURCES})
    # The list itself is an input too, so that removing a source counts as a change.
    file(CONFIGURE OUTPUT ${name}.inputs CONTENT "${inputs}")
    add_custom_command(OUTPUT ${name}.stamp
        COMMAND env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools ${PYTHON} -m ${step_MODULE} ${step_ARGUMENTS}
        COMMAND touch ${name}.stamp
        DEPENDS ${inputs} ${PROJECT_BINARY_DIR}/${name}.inputs
        BYPRODUCTS ${step_BYPRODUCTS}
        COMMENT "Making ${name}")
    add_custom_target(${name} DEPENDS ${name}.stamp)
    add_dependencies(program_data ${name})
endfunction()

file(GLOB id_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources resources/*)
list(TRANSFORM id_headers REPLACE "(.+)" "${GENERATED_DIR}/res/\\1.h")
add_tool_step(resources MODULE rescomp
    ARGUMENTS build ${PROJECT_SOURCE_DIR}/resources ${GENERATED_DIR} ${PROGRAM_DIR}
    SOURCES resources/*
    BYPRODUCTS ${id_headers} ${GENERATED_DIR}/lbapp.rc ${GENERATED_DIR}/lbshared.rc)

# The strings, menus and images of the main module, which the test programs need as well.
add_library(own_resource_script OBJECT ${GENERATED_DIR}/lbapp.rc)
add_dependencies(own_resource_script resources)
add_library(own_resources INTERFACE)
target_sources(own_resources INTERFACE $<TARGET_OBJECTS:own_resource_script>)

set(COLOUR_LIST ${PROJECT_SOURCE_DIR}/resources/document/defaults.toml)
set(USER_INFO_LISTS ${PROJECT_SOURCE_DIR}/resources/text/strings.toml)
add_tool_step(templates MODULE templategen
    ARGUMENTS ${PROJECT_SOURCE_DIR}/templates ${COLOUR_LIST} ${USER_INFO_LISTS} ${PROGRAM_DIR}/TEMPLATE
    SOURCES templates/*.toml ${COLOUR_LIST} ${USER_INFO_LISTS})
add_tool_step(test_templates MODULE templategen
    ARGUMENTS ${PROJECT_SOURCE_DIR}/tests/fixtures/templates ${COLOUR_LIST} ${USER_INFO_LISTS}
        ${PROJECT_BINARY_DIR}/fixtures
    SOURCES tests/fixtures/templates/*.toml ${COLOUR_LIST} ${USER_INFO_LISTS})

add_tool_step(manual MODULE manual
    ARGUMENTS ${PROJECT_SOURCE_DIR}/docs/manual ${PROJECT_SOURCE_DIR}/resources ${PROGRAM_DIR}/lbapp.hlp
    SOURCES docs/manual/* docs/manual/pictures/* resources/*.toml)

set(WORD_LIST /usr/share/dict/american-english)
add_tool_step(dictionary MODULE dictionary
    ARGUMENTS ${WORD_LIST} /usr/share/doc/wamerican/copyright ${PROGRAM_DIR}
    SOURCES ${WORD_LIST})

# Dialogs that only the tests use, with every kind of field.
add_tool_step(test_dialogs MODULE rescomp
    ARGUMENTS build ${PROJECT_SOURCE_DIR}/tests/fixtures/resources ${GENERATED_DIR}/fixtures ${PROJECT_BINARY_DIR}/fixture_dialogs
    SOURCES tests/fixtures/resources/*
    BYPRODUCTS ${GENERATED_DIR}/fixtures/res/test_dialogs.h)
add_dependencies(resources test_dialogs)

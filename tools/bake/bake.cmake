# Bakes assets/ into the data folder. The target `data` does all of it, and only what has changed.

set(data_dir "${CMAKE_BINARY_DIR}/data")
set(assets "${PROJECT_SOURCE_DIR}/assets")
set(VELLAMORE_BAKE_CACHE "${PROJECT_SOURCE_DIR}/build/bake-cache"
    CACHE PATH "Where finished pictures and sounds are kept; build folders may share it")
set(VELLAMORE_FONT_ROOT "/usr/share/fonts" CACHE PATH "Holds Debian's font folders truetype/ and opentype/")
set(VELLAMORE_DOC_DIR "/usr/share/doc" CACHE PATH "Holds the fonts' licences")

glob_sources(sources tools/bake)
add_library(bake STATIC ${sources})
target_include_directories(bake PUBLIC tools)
target_link_libraries(bake PUBLIC formats PkgConfig::formats nlohmann_json::nlohmann_json)
foreach(tool bake preview)
    add_executable(vellamore-${tool} tools/bake/${tool}_main.cpp)
    target_link_libraries(vellamore-${tool} PRIVATE bake)
endforeach()

set(baked_files)

function(copy_data source name)
    add_custom_command(
        OUTPUT "${data_dir}/${name}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${data_dir}/${name}"
        DEPENDS "${source}"
        COMMENT "Copying ${name}"
        VERBATIM)
    set(baked_files ${baked_files} "${data_dir}/${name}" PARENT_SCOPE)
endfunction()

# Art: one step a texture group. Each uses every core, so they take turns.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS art=2)
file(GLOB_RECURSE art CONFIGURE_DEPENDS RELATIVE "${assets}/art" "${assets}/art/spr_*")
list(TRANSFORM art REPLACE "/.*" "" OUTPUT_VARIABLE groups)
list(REMOVE_DUPLICATES groups)
# The bake writes its dependency files as Ninja reads them, relative to the build folder: made absolute again, they
# would hold the checkout's folder, whose name may hold what Ninja takes for the end of a path.
cmake_policy(PUSH)
cmake_policy(SET CMP0116 OLD)
foreach(group IN LISTS groups)
    set(sources ${art})
    list(FILTER sources INCLUDE REGEX "^${group}/")
    # Rewritten only when the list changes, so that a picture that is removed is noticed too.
    file(CONFIGURE OUTPUT "bake/${group}.list" CONTENT "${sources}")
    add_custom_command(
        OUTPUT "${data_dir}/art/${group}.sprites"
        COMMAND vellamore-bake art "${assets}/art/${group}" "${data_dir}/art/${group}.sprites"
                "${VELLAMORE_BAKE_CACHE}" "bake/${group}.d"
        DEPENDS vellamore-bake "${CMAKE_BINARY_DIR}/bake/${group}.list"
        DEPFILE "bake/${group}.d"
        JOB_POOL art
        COMMENT "Baking the pictures of ${group}"
        VERBATIM)
    list(APPEND baked_files "${data_dir}/art/${group}.sprites")
endforeach()
cmake_policy(POP)
list(JOIN groups "\n" lines)
file(CONFIGURE OUTPUT "bake/groups.txt" CONTENT "${lines}\n")
copy_data("${CMAKE_BINARY_DIR}/bake/groups.txt" art/groups.txt)

file(GLOB rooms CONFIGURE_DEPENDS RELATIVE "${assets}" "${assets}/rooms/*.tmx")
foreach(room IN LISTS rooms)
    add_custom_command(
        OUTPUT "${data_dir}/${room}"
        COMMAND vellamore-bake room "${assets}/${room}" "${data_dir}/${room}"
        DEPENDS vellamore-bake "${assets}/${room}"
        COMMENT "Checking ${room}"
        VERBATIM)
    list(APPEND baked_files "${data_dir}/${room}")
endforeach()
# The game makes sure at start-up that every room is there, before it can save the name of one that is not.
list(TRANSFORM rooms REPLACE "^rooms/(.*)\\.tmx$" "\\1" OUTPUT_VARIABLE room_names)
list(JOIN room_names "\n" lines)
file(CONFIGURE OUTPUT "bake/rooms.txt" CONTENT "${lines}\n")
copy_data("${CMAKE_BINARY_DIR}/bake/rooms.txt" rooms/rooms.txt)

file(GLOB plain_files CONFIGURE_DEPENDS RELATIVE "${assets}" "${assets}/shaders/*.frag" "${assets}/lang/*.lang")
foreach(file IN LISTS plain_files)
    string(REGEX REPLACE "^lang/" "" name "${file}")
    copy_data("${assets}/${file}" "${name}")
endforeach()

# Each face, and the package whose licence comes with it.
set(fonts
    truetype/vollkorn/Vollkorn-Medium.ttf fonts-vollkorn
    truetype/vollkorn/Vollkorn-SemiBold.ttf fonts-vollkorn
    truetype/comfortaa/Comfortaa-Bold.ttf fonts-comfortaa
    opentype/cantarell/Cantarell-Regular.otf fonts-cantarell
    opentype/cantarell/Cantarell-Bold.otf fonts-cantarell)
set(licensed)
while(fonts)
    list(POP_FRONT fonts font package)
    cmake_path(GET font FILENAME name)
    copy_data("${VELLAMORE_FONT_ROOT}/${font}" "fonts/${name}")
    if(NOT package IN_LIST licensed)
        list(APPEND licensed ${package})
        string(REGEX REPLACE "^fonts-" "" family "${package}")
        copy_data("${VELLAMORE_DOC_DIR}/${package}/copyright" "licences/${family}.txt")
    endif()
endwhile()

include("${CMAKE_CURRENT_LIST_DIR}/sound.cmake")

# What was baked from a source that has since gone must not be found by the game.
file(GLOB stale "${data_dir}/rooms/*.tmx" "${data_dir}/sound/*.ogg" "${data_dir}/shaders/*" "${data_dir}/*.lang")
list(REMOVE_ITEM stale ${baked_files})
if(stale)
    file(REMOVE ${stale})
endif()

add_custom_target(data ALL DEPENDS ${baked_files})

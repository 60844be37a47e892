# Bakes each score (.abc) and effect recipe (.sfx) under assets/sound into an Ogg file; docs/sound.md has the formats.
# Needs `data_dir`, and appends its outputs to `baked_files`.

set(VELLAMORE_SOUND_FONT "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"
    CACHE FILEPATH "The sound font that plays the scores")
set(VELLAMORE_SOUND_FONT_LICENCE "/usr/share/doc/musescore-general-soundfont-small/copyright"
    CACHE FILEPATH "The licence of that sound font")

set(sound_script "${CMAKE_CURRENT_LIST_DIR}/sound.sh")
set(sound_tools "${sound_script}" "${CMAKE_CURRENT_LIST_DIR}/sound_loudness.awk" "${VELLAMORE_SOUND_FONT}")
set(recipe_tools "${CMAKE_CURRENT_LIST_DIR}/sound_recipe.sh" "${CMAKE_CURRENT_LIST_DIR}/sound_synth.awk")

file(GLOB_RECURSE sound_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/sound/snd_*")
list(FILTER sound_sources INCLUDE REGEX "\\.(abc|sfx)$")
foreach(source IN LISTS sound_sources)
    cmake_path(GET source STEM stem)
    set(output "${data_dir}/sound/${stem}.ogg")
    set(inputs "${source}" ${sound_tools})
    if(source MATCHES "\\.sfx$")
        list(APPEND inputs ${recipe_tools})
    else()
        list(APPEND inputs "${CMAKE_CURRENT_LIST_DIR}/sound_perform.awk")
    endif()
    add_custom_command(
        OUTPUT "${output}"
        COMMAND bash "${sound_script}" "${source}" "${output}" "${VELLAMORE_SOUND_FONT}" ${VELLAMORE_BAKE_CACHE}
        DEPENDS ${inputs}
        COMMENT "Baking sound ${stem}"
        VERBATIM)
    list(APPEND baked_files "${output}")
endforeach()

set(output "${data_dir}/licences/sound-font.txt")
add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${VELLAMORE_SOUND_FONT_LICENCE}" "${output}"
    DEPENDS "${VELLAMORE_SOUND_FONT_LICENCE}"
    COMMENT "Copying the sound font's licence"
    VERBATIM)
list(APPEND baked_files "${output}")

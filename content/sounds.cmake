# Every recipe content/sounds/NAME.json is rendered by the synth into
# Resources/Audios/NAME.ogg (Ogg Vorbis, a tenth of the WAV's size); only a changed
# recipe (or a changed synth) renders again. A NAME.wav left there by an older
# build is removed, so the folder holds one clip per name.
file(GLOB DW_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sounds/*.json)
set(DW_SOUND_OUTPUTS)
foreach(recipe ${DW_SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WLE)
  set(out ${DIGWORKS_GENERATED_DIR}/Resources/Audios/${name}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND synth ${recipe} ${out}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${DIGWORKS_GENERATED_DIR}/Resources/Audios/${name}.wav
    DEPENDS ${recipe} synth
    COMMENT "Rendering sound ${name}"
    VERBATIM)
  list(APPEND DW_SOUND_OUTPUTS ${out})
endforeach()
dw_install_generated(${DW_SOUND_OUTPUTS})
add_custom_target(sounds DEPENDS ${DW_SOUND_OUTPUTS})
add_dependencies(content_assets sounds)

# Every recipe content/sounds/NAME.json is rendered by the synth into
# Resources/Audios/NAME.wav; only a changed recipe (or a changed synth) renders again.
file(GLOB DW_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sounds/*.json)
set(DW_SOUND_OUTPUTS)
foreach(recipe ${DW_SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WLE)
  set(out ${DIGWORKS_GENERATED_DIR}/Resources/Audios/${name}.wav)
  add_custom_command(OUTPUT ${out}
    COMMAND synth ${recipe} ${out}
    DEPENDS ${recipe} synth
    COMMENT "Rendering sound ${name}"
    VERBATIM)
  list(APPEND DW_SOUND_OUTPUTS ${out})
endforeach()
dw_install_generated(${DW_SOUND_OUTPUTS})
add_custom_target(sounds DEPENDS ${DW_SOUND_OUTPUTS})
add_dependencies(content_assets sounds)

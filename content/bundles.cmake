# Bundles for the Bundle asset type, listed in settings.json under
# build.bundles: {"scenes": [names], "templates": [resource paths]}.
# A scene NAME becomes StreamingAssets/NAME.bundle (entry NAME, kind "scene");
# a template such as "Prefabs/X" becomes StreamingAssets/<bundle name of X>.bundle
# (entry "X", kind "template").
set(DW_SETTINGS_FILE ${CMAKE_CURRENT_LIST_DIR}/settings.json)
set(DW_STREAMING_DIR ${DIGWORKS_GENERATED_DIR}/StreamingAssets)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DW_SETTINGS_FILE})
file(MAKE_DIRECTORY ${DW_STREAMING_DIR})

# The list at build.bundles.<key>; a missing key is an empty list.
function(dw_bundle_list settings key out)
  set(items)
  string(JSON type ERROR_VARIABLE missing TYPE "${settings}" build bundles ${key})
  if(NOT missing)
    if(NOT type STREQUAL "ARRAY")
      message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.${key}: expected a list of names")
    endif()
    string(JSON count LENGTH "${settings}" build bundles ${key})
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON item GET "${settings}" build bundles ${key} ${i})
        string(JSON itemType TYPE "${settings}" build bundles ${key} ${i})
        if(NOT itemType STREQUAL "STRING" OR item STREQUAL "" OR item MATCHES "[;=\\\\]")
          message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.${key}[${i}]: expected a name, got \"${item}\"")
        endif()
        list(APPEND items "${item}")
      endforeach()
    endif()
  endif()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# The template naming rule, also in BundleArchive::TemplateBundleName; the
# bundler's --expect stops the build if the two ever disagree.
function(dw_template_bundle_name name out)
  # @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] `
  set(reserved 64 38 59 58 60 62 61 63 34 39 47 92 33 35 37 43 36 44 123 125 124 94 91 93 96)
  string(HEX "${name}" hex)
  string(TOLOWER "${hex}" hex)
  string(LENGTH "${hex}" len)
  set(result "")
  set(i 0)
  while(i LESS len)
    string(SUBSTRING "${hex}" ${i} 2 pair)
    math(EXPR code "0x${pair}")
    if(code EQUAL 32)
      string(APPEND result "+")
    elseif(code LESS 32 OR code GREATER 126 OR code IN_LIST reserved)
      string(APPEND result "${pair}")
    else()
      string(ASCII ${code} ch)
      string(APPEND result "${ch}")
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ ${DW_SETTINGS_FILE} DW_SETTINGS)
dw_bundle_list("${DW_SETTINGS}" scenes DW_BUNDLE_SCENES)
dw_bundle_list("${DW_SETTINGS}" templates DW_BUNDLE_TEMPLATES)

set(DW_BUNDLE_OUTPUTS)
foreach(scene ${DW_BUNDLE_SCENES})
  # The scene name becomes a file name: keep it inside the streaming-assets folder.
  if(scene MATCHES "/" OR scene STREQUAL "." OR scene STREQUAL "..")
    message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.scenes: \"${scene}\" is not a plain scene name")
  endif()
  set(src ${CMAKE_CURRENT_LIST_DIR}/scenes/${scene}.json)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.scenes: no scene file ${src}")
  endif()
  set(out ${DW_STREAMING_DIR}/${scene}.bundle)
  if(out IN_LIST DW_BUNDLE_OUTPUTS)
    message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.scenes: \"${scene}\" is listed twice")
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND bundler ${out} ${scene}=${src}:scene
    DEPENDS ${src} bundler
    COMMENT "Bundling scene ${scene}"
    VERBATIM)
  list(APPEND DW_BUNDLE_OUTPUTS ${out})
endforeach()

foreach(template ${DW_BUNDLE_TEMPLATES})
  if(template MATCHES "(^|/)\\.\\.?(/|$)" OR template MATCHES "^/" OR template MATCHES "/$")
    message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.templates: \"${template}\" is not a resource path")
  endif()
  set(src ${CMAKE_CURRENT_LIST_DIR}/Resources/${template}.json)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.templates: no template file ${src}")
  endif()
  string(REGEX REPLACE "^.*/" "" entry "${template}")
  dw_template_bundle_name("${entry}" bundleName)
  set(out ${DW_STREAMING_DIR}/${bundleName}.bundle)
  if(out IN_LIST DW_BUNDLE_OUTPUTS)
    message(FATAL_ERROR "${DW_SETTINGS_FILE}: build.bundles.templates: \"${template}\" would share ${bundleName}.bundle with another entry")
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND bundler --template-dir ${DW_STREAMING_DIR} --expect ${bundleName}.bundle ${template}=${src}:template
    DEPENDS ${src} bundler
    COMMENT "Bundling template ${template}"
    VERBATIM)
  list(APPEND DW_BUNDLE_OUTPUTS ${out})
endforeach()

dw_install_generated(${DW_BUNDLE_OUTPUTS})
add_custom_target(bundles DEPENDS ${DW_BUNDLE_OUTPUTS})
add_dependencies(content_assets bundles)

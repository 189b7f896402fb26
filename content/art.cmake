# Pictures. Every content/art/**/*.svg outside ui/ becomes
# Resources/Textures/<same path>.png (with its <name>.sprite.json beside it);
# every folder content/art/ui/<atlas>/ becomes Resources/Atlases/<atlas>.png
# and <atlas>.json; then the contact sheet shows everything in one place.
# One rule per picture, so editing one SVG rebuilds only that picture (and
# the atlas and sheet that show it).

find_program(DIGWORKS_RSVG_CONVERT rsvg-convert)
if(NOT DIGWORKS_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found; it turns content/art/*.svg into textures. "
                      "Install the Debian package librsvg2-bin (scripts/setup does).")
endif()

set(ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)
set(ART_TEXTURES_DIR ${DIGWORKS_GENERATED_DIR}/Resources/Textures)
set(ART_ATLASES_DIR ${DIGWORKS_GENERATED_DIR}/Resources/Atlases)
set(ART_UI_RASTER_DIR ${CMAKE_CURRENT_BINARY_DIR}/art_ui)

# Pixel density: SVG user units to pixels.
set(ART_SETTINGS ${CMAKE_CURRENT_SOURCE_DIR}/settings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_SETTINGS})
file(READ ${ART_SETTINGS} art_settings_text)
string(JSON ART_DENSITY ERROR_VARIABLE art_json_error GET "${art_settings_text}" art pixelDensity)
if(art_json_error OR NOT ART_DENSITY MATCHES "^[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?$" OR ART_DENSITY EQUAL 0)
  message(WARNING "content/settings.json: art.pixelDensity must be a positive number (${art_json_error}${ART_DENSITY}); "
                  "rasterizing at 1.0")
  set(ART_DENSITY 1.0)
endif()
# Stamps are rewritten only when their text changes: a rule that depends on one
# reruns exactly when what it was configured with changes (a Makefile build does
# not notice a changed command line by itself).
function(art_write_stamp path text)
  file(WRITE "${path}.new" "${text}\n")
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.new")
endfunction()
set(ART_DENSITY_STAMP ${CMAKE_CURRENT_BINARY_DIR}/art_density.txt)
art_write_stamp(${ART_DENSITY_STAMP} "${ART_DENSITY}")

# Semicolons split CMake lists, so such file names cannot be followed; say so instead of failing oddly.
function(art_usable_path path out)
  if(EXISTS "${path}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    message(WARNING "content/art: skipping \"${path}\": file names must not contain ';'")
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Reads {"pivot": [px, py]} with px, py in 0..1; a missing or broken sidecar gives the centre.
function(art_read_pivot sidecar out)
  set(${out} "0.5,0.5" PARENT_SCOPE)
  if(NOT EXISTS "${sidecar}")
    return()
  endif()
  file(READ "${sidecar}" text)
  string(JSON px ERROR_VARIABLE err_x GET "${text}" pivot 0)
  string(JSON py ERROR_VARIABLE err_y GET "${text}" pivot 1)
  set(number "^-?[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?$")
  if(err_x OR err_y OR NOT px MATCHES "${number}" OR NOT py MATCHES "${number}"
     OR px LESS 0 OR px GREATER 1 OR py LESS 0 OR py GREATER 1)
    message(WARNING "${sidecar}: expected {\"pivot\": [px, py]} with px, py in 0..1; using the centre")
    return()
  endif()
  set(${out} "${px},${py}" PARENT_SCOPE)
endfunction()

function(art_rasterize svg png comment)
  get_filename_component(dir "${png}" DIRECTORY)
  # Written under another name first: a failed run must not leave a PNG that looks up to date.
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${DIGWORKS_RSVG_CONVERT} --zoom ${ART_DENSITY} --format png --output "${png}.part" "${svg}"
    COMMAND ${CMAKE_COMMAND} -E rename "${png}.part" "${png}"
    DEPENDS "${svg}" ${ART_DENSITY_STAMP}
    COMMENT "Rasterizing ${comment}"
    VERBATIM)
endfunction()

set(art_outputs)

# Textures
file(GLOB_RECURSE art_svgs CONFIGURE_DEPENDS ${ART_DIR}/*.svg)
foreach(svg IN LISTS art_svgs)
  file(RELATIVE_PATH rel ${ART_DIR} "${svg}")
  if(rel MATCHES "^ui/")
    continue()
  endif()
  art_usable_path("${svg}" usable)
  if(NOT usable)
    continue()
  endif()
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  art_rasterize("${svg}" "${ART_TEXTURES_DIR}/${rel_png}" "${rel}")
  list(APPEND art_outputs "${ART_TEXTURES_DIR}/${rel_png}")
endforeach()

file(GLOB_RECURSE art_sidecars CONFIGURE_DEPENDS ${ART_DIR}/*.sprite.json)
foreach(sidecar IN LISTS art_sidecars)
  file(RELATIVE_PATH rel ${ART_DIR} "${sidecar}")
  if(rel MATCHES "^ui/")
    continue()
  endif()
  art_usable_path("${sidecar}" usable)
  if(NOT usable)
    continue()
  endif()
  string(REGEX REPLACE "\\.sprite\\.json$" ".svg" picture "${sidecar}")
  if(NOT EXISTS "${picture}")
    message(WARNING "content/art/${rel}: no picture of that name beside it; copied anyway")
  endif()
  # Read only to report a broken sidecar now rather than when the game loads it.
  art_read_pivot("${sidecar}" unused_pivot)
  get_filename_component(dir "${ART_TEXTURES_DIR}/${rel}" DIRECTORY)
  add_custom_command(OUTPUT "${ART_TEXTURES_DIR}/${rel}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${CMAKE_COMMAND} -E copy "${sidecar}" "${ART_TEXTURES_DIR}/${rel}"
    DEPENDS "${sidecar}"
    COMMENT "Copying ${rel}"
    VERBATIM)
  list(APPEND art_outputs "${ART_TEXTURES_DIR}/${rel}")
endforeach()

# Atlases: rasterize into the build folder, then pack.
file(GLOB art_ui_entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${ART_DIR}/ui/*)
foreach(atlas_dir IN LISTS art_ui_entries)
  if(NOT IS_DIRECTORY "${atlas_dir}")
    continue()
  endif()
  get_filename_component(atlas_name "${atlas_dir}" NAME)
  file(GLOB_RECURSE atlas_svgs CONFIGURE_DEPENDS "${atlas_dir}/*.svg")
  set(atlas_args)
  set(atlas_depends)
  set(atlas_names)
  foreach(svg IN LISTS atlas_svgs)
    art_usable_path("${svg}" usable)
    if(NOT usable)
      continue()
    endif()
    file(RELATIVE_PATH rel "${atlas_dir}" "${svg}")
    get_filename_component(name "${svg}" NAME_WLE)
    if(name MATCHES "=")
      message(WARNING "content/art/ui/${atlas_name}/${rel}: sprite names must not contain '='; skipped")
      continue()
    endif()
    if(name IN_LIST atlas_names)
      message(WARNING "content/art/ui/${atlas_name}/${rel}: another picture in this atlas is already called \"${name}\"; skipped")
      continue()
    endif()
    list(APPEND atlas_names "${name}")
    string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
    set(png "${ART_UI_RASTER_DIR}/${atlas_name}/${rel_png}")
    art_rasterize("${svg}" "${png}" "ui/${atlas_name}/${rel}")
    get_filename_component(svg_dir "${svg}" DIRECTORY)
    set(sidecar "${svg_dir}/${name}.sprite.json")
    if(EXISTS "${sidecar}")
      # The pivot goes on the command line, so an edit must configure again.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${sidecar}")
      list(APPEND atlas_depends "${sidecar}")
    endif()
    art_read_pivot("${sidecar}" pivot)
    list(APPEND atlas_args "${name}=${png}:${pivot}")
    list(APPEND atlas_depends "${png}")
  endforeach()
  if(NOT atlas_args)
    message(STATUS "content/art/ui/${atlas_name}: no pictures, no atlas")
    continue()
  endif()
  set(atlas_png ${ART_ATLASES_DIR}/${atlas_name}.png)
  set(atlas_json ${ART_ATLASES_DIR}/${atlas_name}.json)
  # Changes when a picture is added, removed or renamed or a pivot changes.
  set(atlas_stamp ${CMAKE_CURRENT_BINARY_DIR}/art_atlas_${atlas_name}.txt)
  string(REPLACE ";" "\n" atlas_stamp_text "${atlas_args}")
  art_write_stamp(${atlas_stamp} "${atlas_stamp_text}")
  add_custom_command(OUTPUT ${atlas_png} ${atlas_json}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_ATLASES_DIR}
    COMMAND atlas ${atlas_png} ${atlas_json} ${atlas_args}
    DEPENDS atlas ${atlas_depends} ${atlas_stamp}
    COMMENT "Packing atlas ${atlas_name}"
    VERBATIM)
  list(APPEND art_outputs ${atlas_png} ${atlas_json})
endforeach()

# Outputs of pictures that were deleted or renamed would live on in Resources
# and be loaded by the game; remove what this file made last time and no longer makes.
set(art_manifest ${CMAKE_CURRENT_BINARY_DIR}/art_outputs.txt)
if(EXISTS ${art_manifest})
  file(READ ${art_manifest} previous)
  string(REPLACE "\n" ";" previous "${previous}")
  foreach(old IN LISTS previous)
    string(FIND "${old}" "${DIGWORKS_GENERATED_DIR}/Resources/" prefix_at)
    if(old AND prefix_at EQUAL 0 AND NOT old IN_LIST art_outputs AND EXISTS "${old}")
      message(STATUS "content/art: removing ${old}, its source is gone")
      file(REMOVE "${old}")
    endif()
  endforeach()
endif()
string(REPLACE ";" "\n" manifest_text "${art_outputs}")
art_write_stamp(${art_manifest} "${manifest_text}")

dw_install_generated(${art_outputs})

# The contact sheet, after every picture.
set(DIGWORKS_LABEL_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "Font with Chinese glyphs for the contact sheet's labels")
set(art_sheet ${CMAKE_BINARY_DIR}/contact_sheet.png)
if(EXISTS ${DIGWORKS_LABEL_FONT})
  add_custom_command(OUTPUT ${art_sheet}
    COMMAND contact_sheet ${art_sheet} --textures ${ART_TEXTURES_DIR} --atlases ${ART_ATLASES_DIR}
            --font ${DIGWORKS_LABEL_FONT}
    DEPENDS contact_sheet ${art_outputs} ${art_manifest}
    COMMENT "Drawing the contact sheet"
    VERBATIM)
  list(APPEND art_outputs ${art_sheet})
else()
  message(WARNING "Font ${DIGWORKS_LABEL_FONT} not found (Debian: fonts-wqy-microhei); no contact sheet. "
                  "Set DIGWORKS_LABEL_FONT to another font with Chinese glyphs.")
endif()

# One target owns every rule above, so no rule can run twice in parallel.
add_custom_target(content_art DEPENDS ${art_outputs})
add_dependencies(content_assets content_art)

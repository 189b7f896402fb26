# The shipped promotion catalogue: the two documents of content/promotion/ and
# the pictures drawn in content/promotion/art/, laid out under
# StreamingAssets/Promotion/ the way a promotion server serves them, so the
# default settings ("file://{StreamingAssets}/Promotion/") work offline and
# scripts/promo-server can serve the same folder over HTTP.
#
#   content/promotion/ad2/AdConfig.json       -> Promotion/ad2/AdConfig.json
#   content/promotion/adtop/AdTopConfig.json  -> Promotion/adtop/AdTopConfig.json
#   art/icon_<app>.svg    -> Promotion/ad2/Texture/icon_<app>.png and Promotion/adtop/Texture/icon_<app>.png
#   art/btn_<lang>_<app>.svg -> Promotion/ad2/Texture/btn_<lang>_<app>.png
#   art/poster_<app>.svg  -> Promotion/ad2/Texture/poster_<app>.jpg (rasterized, then JPEG)
if(NOT COMMAND art_rasterize)
  message(FATAL_ERROR "content/promotion.cmake needs art_rasterize from content/art.cmake")
endif()

set(PROMO_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/promotion)
set(PROMO_OUT_DIR ${DIGWORKS_GENERATED_DIR}/StreamingAssets/Promotion)
set(PROMO_RASTER_DIR ${CMAKE_CURRENT_BINARY_DIR}/promotion_raster)
set(promo_outputs)

foreach(doc ad2/AdConfig.json adtop/AdTopConfig.json)
  set(out ${PROMO_OUT_DIR}/${doc})
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROMO_SOURCE_DIR}/${doc} ${out}
    DEPENDS ${PROMO_SOURCE_DIR}/${doc}
    COMMENT "Copying promotion document ${doc}"
    VERBATIM)
  list(APPEND promo_outputs ${out})
endforeach()

file(GLOB promo_svgs CONFIGURE_DEPENDS ${PROMO_SOURCE_DIR}/art/*.svg)
foreach(svg IN LISTS promo_svgs)
  get_filename_component(name "${svg}" NAME_WLE)
  if(name MATCHES "^poster_")
    set(png ${PROMO_RASTER_DIR}/${name}.png)
    set(jpg ${PROMO_OUT_DIR}/ad2/Texture/${name}.jpg)
    art_rasterize("${svg}" "${png}" "promotion/art/${name}.svg")
    add_custom_command(OUTPUT ${jpg}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROMO_OUT_DIR}/ad2/Texture
      COMMAND png2jpeg ${png} ${jpg} 90
      DEPENDS png2jpeg ${png}
      COMMENT "Encoding promotion poster ${name}.jpg"
      VERBATIM)
    list(APPEND promo_outputs ${jpg})
  elseif(name MATCHES "^icon_")
    set(png ${PROMO_OUT_DIR}/ad2/Texture/${name}.png)
    set(top ${PROMO_OUT_DIR}/adtop/Texture/${name}.png)
    art_rasterize("${svg}" "${png}" "promotion/art/${name}.svg")
    add_custom_command(OUTPUT ${top}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROMO_OUT_DIR}/adtop/Texture
      COMMAND ${CMAKE_COMMAND} -E copy ${png} ${top}
      DEPENDS ${png}
      COMMENT "Copying promotion icon ${name}.png for the top panel"
      VERBATIM)
    list(APPEND promo_outputs ${png} ${top})
  elseif(name MATCHES "^btn_")
    set(png ${PROMO_OUT_DIR}/ad2/Texture/${name}.png)
    art_rasterize("${svg}" "${png}" "promotion/art/${name}.svg")
    list(APPEND promo_outputs ${png})
  else()
    message(WARNING "content/promotion/art/${name}.svg: not an icon_, btn_ or poster_ picture; not shipped")
  endif()
endforeach()

# The folder holds only what the catalogue makes: pictures renamed or removed
# here must not live on and be served.
file(GLOB_RECURSE promo_existing LIST_DIRECTORIES false ${PROMO_OUT_DIR}/*)
foreach(old IN LISTS promo_existing)
  if(NOT old IN_LIST promo_outputs)
    message(STATUS "content/promotion: removing ${old}, its source is gone")
    file(REMOVE "${old}")
  endif()
endforeach()

add_custom_target(promotion_catalogue DEPENDS ${promo_outputs})
add_dependencies(content_assets promotion_catalogue)
dw_install_generated(${promo_outputs})

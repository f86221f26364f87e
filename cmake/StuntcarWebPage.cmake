# stuntcar_web_page(<target>): links <target> as the page's module: stuntcar.js and
# stuntcar.wasm, with the layouts, translations and font packed into stuntcar.data.
function(stuntcar_web_page target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the game's font ${font} is missing (Debian package fonts-dejavu-core)")
  endif()
  set(page ${PROJECT_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
    "--pre-js=${page}/storage.js" "--pre-js=${page}/language.js"
    "--preload-file=${PROJECT_SOURCE_DIR}/content/localization@${STUNTCAR_CONTENT_ROOT}/content/localization"
    "--preload-file=${PROJECT_SOURCE_DIR}/content/world/layouts@${STUNTCAR_CONTENT_ROOT}/content/world/layouts"
    "--preload-file=${font}@${font}"
    --exclude-file=*~)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${page}/storage.js;${page}/language.js")
endfunction()

# The browser build (the "web" preset): vorrik.html, .js and .wasm, and the
# two data packages (tools/web/package.py) in build/web, each beside its
# gzip copy. The art set is the native build's: assetgen needs cairo.
set(VZ_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page goes")
set(VZ_NATIVE_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH "The native build's art set")
set(web_tools "${CMAKE_SOURCE_DIR}/tools/web")
# Optimised PNGs and compact JSON, by a hash of their input: shared by every
# tree, so the 11 s of optipng on 8 cores are paid once per changed image.
if(DEFINED ENV{XDG_CACHE_HOME})
  set(web_cache_default "$ENV{XDG_CACHE_HOME}/vorrik/web-assets")
else()
  set(web_cache_default "$ENV{HOME}/.cache/vorrik/web-assets")
endif()
set(VZ_WEB_ASSET_CACHE "${web_cache_default}" CACHE PATH "Where optimised copies of the shipped files are kept")

add_executable(vorrik app/web_main.cpp)
target_link_libraries(vorrik PRIVATE vz_app)
set_target_properties(vorrik PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${VZ_WEB_OUT}")
# The heap grows past 100 MB with every screen's textures decoded. SDL is
# built without threads, so the page needs no cross-origin isolation.
# link.rsp holds the options with a '$', which Ninja would mangle.
target_link_options(vorrik PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sMINIFY_HTML=0
  -lidbfs.js "SHELL:--shell-file ${web_tools}/shell.html" "@${web_tools}/link.rsp")
set_property(TARGET vorrik APPEND PROPERTY LINK_DEPENDS "${web_tools}/shell.html" "${web_tools}/link.rsp")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(file_packager "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
set(staged "${CMAKE_BINARY_DIR}/packages")
set(packages "${VZ_WEB_OUT}/vorrik.data" "${VZ_WEB_OUT}/vorrik.data.js" "${VZ_WEB_OUT}/vorrik-next.data"
             "${VZ_WEB_OUT}/vorrik-next.json" "${VZ_WEB_OUT}/vorrik-rest.data" "${VZ_WEB_OUT}/vorrik-rest.json")
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
add_custom_command(
  OUTPUT ${packages}
  COMMAND ${Python3_EXECUTABLE} "${web_tools}/package.py" --assets "${VZ_NATIVE_ASSETS}"
          --data "${CMAKE_SOURCE_DIR}/data" --manifest "${web_tools}/first_package.txt"
          --next-manifest "${web_tools}/next_package.txt" --out "${staged}" --next "${VZ_WEB_OUT}/vorrik-next"
          --rest "${VZ_WEB_OUT}/vorrik-rest" --cache "${VZ_WEB_ASSET_CACHE}" --webp
  COMMAND ${Python3_EXECUTABLE} "${file_packager}" "${VZ_WEB_OUT}/vorrik.data" --preload "${staged}/first@/"
          "--js-output=${VZ_WEB_OUT}/vorrik.data.js" --no-node
  DEPENDS "${web_tools}/package.py" "${web_tools}/first_package.txt" "${web_tools}/next_package.txt"
          "${VZ_NATIVE_ASSETS}/assets.json" ${data_files}
  COMMENT "Packaging the game's files for the browser"
  VERBATIM)
add_custom_target(web_packages ALL DEPENDS ${packages})

# The service worker lists the files compress.py is given, so it comes first.
set(VZ_NATIVE_ICONS "${CMAKE_SOURCE_DIR}/build/release/web-icons" CACHE PATH "The native build's home-screen icons")
add_custom_target(web ALL
  COMMAND ${Python3_EXECUTABLE} "${web_tools}/offline.py" "${VZ_WEB_OUT}" --icons "${VZ_NATIVE_ICONS}"
          --manifest "${web_tools}/vorrik.webmanifest" --worker "${web_tools}/sw.js"
  COMMAND ${Python3_EXECUTABLE} "${web_tools}/compress.py" "${VZ_WEB_OUT}"
  DEPENDS vorrik web_packages "${web_tools}/compress.py" "${web_tools}/offline.py" "${web_tools}/sw.js"
          "${web_tools}/vorrik.webmanifest"
  COMMENT "Compressing the page's files"
  VERBATIM)

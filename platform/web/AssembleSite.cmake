# Puts the site together in SITE_DIR, beside abc-trail.js and abc-trail.wasm: the page's files
# from SITE_SOURCE, the asset files under assets/ with their list (assets.json: name and size,
# for the loader's progress) and which of them each scene needs (scenes.json), and the service
# worker with every file of the site (size and SHA-256 each, which it checks before it takes a
# new version) and a version that changes whenever any of them does. Last, NODE runs precompress.mjs for the .gz/.br copies serve.mjs
# sends.
file(GLOB page_files RELATIVE "${SITE_SOURCE}" "${SITE_SOURCE}/*")
list(REMOVE_ITEM page_files sw.js loader.js)
foreach(f IN LISTS page_files)
  configure_file("${SITE_SOURCE}/${f}" "${SITE_DIR}/${f}" COPYONLY)
endforeach()
# The loader counts the bytes of the program too: their sizes go into it.
file(SIZE "${SITE_DIR}/abc-trail.js" js_size)
file(SIZE "${SITE_DIR}/abc-trail.wasm" wasm_size)
file(READ "${SITE_SOURCE}/loader.js" loader)
string(REPLACE "@PROGRAM_SIZES@" "{'abc-trail.js': ${js_size}, 'abc-trail.wasm': ${wasm_size}}"
       loader "${loader}")
file(WRITE "${SITE_DIR}/loader.js" "${loader}")

file(REMOVE_RECURSE "${SITE_DIR}/assets")
file(GLOB assets RELATIVE "${ASSET_DIR}" "${ASSET_DIR}/*")
list(SORT assets)
set(list_json "")
foreach(a IN LISTS assets)
  if(IS_DIRECTORY "${ASSET_DIR}/${a}" OR a MATCHES "\\.md$" OR a STREQUAL "MANIFEST")
    continue()  # licences and the pack's own manifest are not game files
  endif()
  configure_file("${ASSET_DIR}/${a}" "${SITE_DIR}/assets/${a}" COPYONLY)
  file(SIZE "${ASSET_DIR}/${a}" size)
  string(REPLACE "\"" "\\\"" name "${a}")
  if(list_json)
    string(APPEND list_json ",\n")
  endif()
  string(APPEND list_json "  [\"${name}\", ${size}]")
endforeach()
file(WRITE "${SITE_DIR}/assets.json" "[\n${list_json}\n]\n")
# Which of them each scene reads and plays (SCENE_FILES, from abc-trail-scene-files).
configure_file("${SCENE_FILES}" "${SITE_DIR}/scenes.json" COPYONLY)

# Every file the second, offline visit needs, and their combined hash as the cache version.
# The page itself is fetched as ./ (its index.html).
file(GLOB_RECURSE site_files RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(FILTER site_files EXCLUDE REGEX "\\.(gz|br)$")
list(REMOVE_ITEM site_files sw.js)
list(SORT site_files)
set(hashes "")
set(files_js "")
foreach(f IN LISTS site_files ITEMS "./")
  set(file "${f}")
  if(f STREQUAL "./")
    set(file "index.html")
  endif()
  file(SHA256 "${SITE_DIR}/${file}" h)
  file(SIZE "${SITE_DIR}/${file}" size)
  string(APPEND hashes "${f}:${h}\n")
  # URLs are relative to the worker; spaces and other characters are escaped by the worker.
  string(REPLACE "\\" "\\\\" js_name "${f}")
  string(REPLACE "\"" "\\\"" js_name "${js_name}")
  string(APPEND files_js "  [\"${js_name}\", ${size}, \"${h}\"],\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${SITE_SOURCE}/sw.js" sw)
string(REPLACE "@VERSION@" "${version}" sw "${sw}")
string(REPLACE "@FILES@" "${files_js}" sw "${sw}")
file(WRITE "${SITE_DIR}/sw.js" "${sw}")

execute_process(COMMAND "${NODE}" "${SITE_SOURCE}/../precompress.mjs" "${SITE_DIR}"
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "precompress.mjs failed (${packed})")
endif()

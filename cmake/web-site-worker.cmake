# Writes the site's service worker for the files in SITE (run with -DSITE and -DSOURCE_DIR,
# and -DVERSION, or included by the site's make script): the worker keeps every file of this
# version, each with its SHA-256, and its cache is named after a hash of them all, so a new
# version of any file makes a new worker and a cache of its own.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(FILTER files EXCLUDE REGEX "(^|/)service-worker\\.js$|\\.(gz|br)$")
list(SORT files)
set(hashes "")
set(listed "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes "${hash} ${file}\n")
    string(APPEND listed "    ['./${file}', '${hash}'],\n")
    if(file STREQUAL "index.html")
        # The site's own address answers with its index.
        string(APPEND listed "    ['./', '${hash}'],\n")
    endif()
endforeach()
string(SHA256 site_hash "${hashes}")
string(SUBSTRING ${site_hash} 0 16 site_hash)
set(SITE_VERSION "${VERSION}-${site_hash}")
set(SITE_FILES "${listed}")
configure_file(${SOURCE_DIR}/src/page/site/service-worker.js.in ${SITE}/service-worker.js @ONLY)

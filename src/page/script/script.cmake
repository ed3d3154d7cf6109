# The page's script, one job a file, in the order they run, made into the one file the page
# loads, with the values the program shares filled in (shared-with-page.cmake's variables and
# WASM_BYTES). Included with SOURCE_DIR set; usage: gledost_make_page_script(OUTPUT)
set(gledost_page_script_parts values.js.in messages.js download.js density.js designedsize.js
    pointers.js placement.js fullscreen.js tabs.js start.js)

function(gledost_make_page_script output)
    set(script "")
    foreach(part IN LISTS gledost_page_script_parts)
        file(READ ${SOURCE_DIR}/src/page/script/${part} text)
        string(APPEND script "${text}")
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${script}" @ONLY)
endfunction()

# The web build (emcmake): the libraries come from build/web-deps (scripts/web-deps.sh builds
# them from Debian's source packages), linked by full path, since emcc turns -lSDL2_mixer and the
# like into its ports, which download at build time.
set(TESSERA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The web build's libraries")
set(deps "${TESSERA_WEB_DEPS}")
foreach(lib SDL2_mixer SDL2_ttf SDL2_image freetype SDL2 pugixml)
  if(NOT EXISTS "${deps}/lib/lib${lib}.a")
    message(FATAL_ERROR "${deps}/lib/lib${lib}.a is missing: run scripts/web-deps.sh")
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${deps}/include" "${deps}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${deps}/lib/libSDL2_mixer.a" "${deps}/lib/libSDL2_ttf.a" "${deps}/lib/libSDL2_image.a"
  "${deps}/lib/libfreetype.a" "${deps}/lib/libSDL2.a")
add_library(pugixml::pugixml INTERFACE IMPORTED)
target_include_directories(pugixml::pugixml INTERFACE "${deps}/include")
target_link_libraries(pugixml::pugixml INTERFACE "${deps}/lib/libpugixml.a")
# nlohmann-json is header-only; its headers are copied beside the others (scripts/web-deps.sh),
# so that the system's /usr/include never reaches emcc.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${deps}/include")

# The game throws and catches (the driver's bad commands, a routine's error): emcc's default
# turns catching off.
add_compile_options(-fexceptions)
# libc++ 13 has coroutines only as std::experimental (engine/Coroutine.h), which clang 14 warns of.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The program's link: a main-loop callback without threads or Asyncify, a growing heap, the
# save folders in IndexedDB, the page's script, and the calls the page makes.
function(tessera_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_tessera_command,_tessera_back,_tessera_heap_used
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    # What SDL's audio calls, in a response file: the build's shell would eat the '$' of the
    # names on a command line.
    "@${CMAKE_SOURCE_DIR}/src/app/web/link.rsp"
    -lidbfs.js -lGL
    "--pre-js=${CMAKE_SOURCE_DIR}/src/app/web/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/web/pre.js")
endfunction()

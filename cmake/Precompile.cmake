# tessera_precompile(TARGET [SDL]): the game's and the tools' sources spend about half their
# compile time reading the same standard headers; under GCC they read them once, precompiled by
# the first target asked, whose precompiled header every later one reuses. SDL's flags define
# _REENTRANT, which GCC will not mix with a header precompiled without it: the targets built with
# SDL share a second one. Clang's builds (fuzz, web) compile without it.
set(TESSERA_PRECOMPILED
    <algorithm> <array> <charconv> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional>
    <map> <memory> <optional> <random> <set> <span> <string> <string_view> <unordered_map>
    <utility> <vector>)

function(tessera_precompile target)
  cmake_parse_arguments(ARG "SDL" "" "" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(kind PLAIN)
  if(ARG_SDL)
    set(kind SDL)
  endif()
  get_property(owner GLOBAL PROPERTY TESSERA_PRECOMPILED_BY_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${TESSERA_PRECOMPILED})
    set_property(GLOBAL PROPERTY TESSERA_PRECOMPILED_BY_${kind} ${target})
  endif()
endfunction()

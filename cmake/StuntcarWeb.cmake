# The web build (emscripten, WebAssembly + WebGL 2): what differs from the desktop
# build is said here once, for every module.

# Exceptions are caught: a behaviour's exception is reported and the frame goes on.
# WebAssembly's own exceptions (every current browser) cost nothing until one is thrown;
# "js" makes emscripten's older JavaScript ones, for browsers without them.
set(STUNTCAR_WEB_EXCEPTIONS "wasm" CACHE STRING "How the web build throws: wasm or js")
if(STUNTCAR_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
else()
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
# Routines hand over to each other directly, which WebAssembly does with tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The coroutine traits of this libc++ are the experimental ones (see CoroutineSupport.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# No threads in the page: the services take their same-thread paths.
set(STUNTCAR_THREADS OFF)

# OpenAL is emscripten's own, on Web Audio.
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")
endif()

# The content files the game reads, packed into the page under this folder.
set(STUNTCAR_CONTENT_ROOT "/game")

# The browser build (emscripten): the libraries come from the prefix that
# `./dev web` builds from Debian's source packages, never from a download.
set(RAMPAGE_WEB_PREFIX "" CACHE PATH "Where ./dev web installed the browser build's libraries")
if(NOT EXISTS "${RAMPAGE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RAMPAGE_WEB_PREFIX ('${RAMPAGE_WEB_PREFIX}') holds no browser libraries: build with ./dev web")
endif()
set(_p ${RAMPAGE_WEB_PREFIX})
include_directories(SYSTEM ${_p}/include)
# The toolchain's C++ library leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A page starts with 16 MB; the game's scenes and a large download need more.
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# The threaded variant (build-web-threads/, its libraries from prefix-threads):
# std::thread works, but only on a cross-origin isolated page. Its pool of
# workers is loaded before main, enough for the threads that run at once (the
# analytics check's, the tests' four): a worker that had to load while the
# main thread waits for its thread would never start.
option(RAMPAGE_WEB_THREADS "Build the threaded (-pthread) variant" OFF)
if(RAMPAGE_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread -sPTHREAD_POOL_SIZE=4)
  # The pool's workers would keep node running after a test binary's main
  # returns; the runtime ends with main there. Not the page: its frames go
  # on after main.
  add_link_options($<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,rampage>>:-sEXIT_RUNTIME=1>)
endif()

function(rampage_web_library name)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${_p}/lib/${ARGV1})
endfunction()
rampage_web_library(SQLite::SQLite3 libsqlite3.a)
set(BULLET_INCLUDE_DIRS ${_p}/include/bullet)
set(BULLET_LIBRARIES ${_p}/lib/libBulletDynamics.a ${_p}/lib/libBulletCollision.a ${_p}/lib/libLinearMath.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
# Boost's containers are header-only, Debian's libboost-dev as on the desktop:
# a folder of their own links to them, so that no other host header comes
# into the browser build.
set(RAMPAGE_HOST_BOOST /usr/include/boost CACHE PATH "Boost's headers (Debian's libboost-dev)")
if(NOT EXISTS "${RAMPAGE_HOST_BOOST}/container/small_vector.hpp")
  message(FATAL_ERROR "Boost's headers are not in '${RAMPAGE_HOST_BOOST}': apt-get install libboost-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-boost)
file(CREATE_LINK ${RAMPAGE_HOST_BOOST} ${CMAKE_BINARY_DIR}/host-boost/boost SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED GLOBAL)
set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/host-boost
                                                INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/host-boost)
set(STB_INCLUDE_DIR ${_p}/include/stb CACHE PATH "")
set(RAMPAGE_STB_DIR ${_p}/include/stb CACHE PATH "")
# FindGTest takes these and makes GTest::gtest and GTest::gmock of them.
set(GTEST_INCLUDE_DIR ${_p}/include CACHE PATH "")
set(GTEST_LIBRARY ${_p}/lib/libgtest.a CACHE FILEPATH "")
set(GTEST_MAIN_LIBRARY ${_p}/lib/libgtest.a CACHE FILEPATH "")
set(GMOCK_INCLUDE_DIR ${_p}/include CACHE PATH "")
set(GMOCK_LIBRARY ${_p}/lib/libgmock.a CACHE FILEPATH "")
set(GMOCK_MAIN_LIBRARY ${_p}/lib/libgmock.a CACHE FILEPATH "")
rampage_web_library(RampageWeb::SDL2 libSDL2.a)
rampage_web_library(RampageWeb::SDL2_mixer libSDL2_mixer.a)
rampage_web_library(RampageWeb::imgui libimgui.a)
set_target_properties(RampageWeb::SDL2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_p}/include/SDL2)
set_target_properties(RampageWeb::imgui PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_p}/include/imgui)

# Tests left out of the browser build, each for its reason: they fork or
# spawn processes (the store's crash tests, the link opener, death tests), or
# need a server on 127.0.0.1 (the HTTP client's, which the page cannot serve
# itself). The end-to-end tests run `rampage drive` as a child: not here.
# The web test preset leaves out by name the tests that need a worker thread,
# the regression replays (they read the repository's files) and the replay
# test whose server answers once on 127.0.0.1.
set(RAMPAGE_WEB_TEST_EXCLUDE
    "/tests/(engine/(AssertTest|PreferenceStoreTest)|services/net/(TextureDownloadTest|HttpPumpTest|HttpsTest|HttpClientTest)|game/side/CrossPromotionTest|window/LinkOpenerTest)\\.cpp$")

# Each layer above the engine exports one include directory that holds that
# layer alone, under its own name: build/layers/LAYER/LAYER is a link to the
# source folder. "game/Script/GameController.h" then resolves only in targets
# that link the game layer, so an include that points up a layer does not
# compile, while the game's folders stay as they are (headers beside their
# sources). The engine does the same with engine/include/engine/.
function(rampage_layer_includes target layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT IS_SYMLINK ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

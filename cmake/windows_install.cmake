# What `cmake --install` puts where in the Windows build (scripts/package-windows packs it):
#   bin/velmora.exe, bin/velmora-cli.exe
#   share/velmora/     the assets: png/, VER.bin, Configure/Profile_1.bin
# the same layout as on Linux: from bin\ the programs find their assets in ..\share\velmora, know
# that they are installed, and keep the user's data in %APPDATA%\velmora even where the program
# folder can be written (core/model/program_folders.h). The portable zip puts bin\ and
# share\velmora\ together into one folder, where the data then lies beside the programs.
#
# The skin and the shipped data files are drawn by skingen, a Qt program that runs on the build
# machine: VELMORA_SKINGEN names one built by a Linux build (scripts/package-windows builds it).
set(VELMORA_SKINGEN "" CACHE FILEPATH
    "A Linux build's skingen, to draw the skin and the shipped data files into the Windows program folder")
if(VELMORA_SKINGEN AND NOT TARGET velmora_skin)
  set(skin_files ${VELMORA_PROGRAM_DIR}/png/main.png ${VELMORA_PROGRAM_DIR}/VER.bin
      ${VELMORA_PROGRAM_DIR}/Configure/Profile_1.bin)
  add_custom_command(
    OUTPUT ${skin_files}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${VELMORA_SKINGEN} ${VELMORA_PROGRAM_DIR}
            ${CMAKE_BINARY_DIR}/resources
    DEPENDS ${VELMORA_SKINGEN}
    COMMENT "Drawing the skin pictures and the shipped data files"
    VERBATIM)
  add_custom_target(velmora_skin ALL DEPENDS ${skin_files})
endif()

# The programs a release holds. The window program joins when the build has it.
set(release_programs velmora-cli)
if(TARGET velmora)
  list(APPEND release_programs velmora)
endif()
install(TARGETS ${release_programs} RUNTIME DESTINATION bin)
set(release_parts ${release_programs})
if(TARGET velmora_skin)
  install(DIRECTORY ${VELMORA_PROGRAM_DIR}/png DESTINATION share/velmora)
  install(FILES ${VELMORA_PROGRAM_DIR}/VER.bin DESTINATION share/velmora)
  install(FILES ${VELMORA_PROGRAM_DIR}/Configure/Profile_1.bin DESTINATION share/velmora/Configure)
  list(APPEND release_parts velmora_skin)
endif()
# Builds what the install rules above take, and nothing else (no tests): `cmake --build DIR
# --target velmora_release` before `cmake --install DIR`.
add_custom_target(velmora_release DEPENDS ${release_parts})

# Shared part of the MinGW-w64 toolchains: the caller sets HOLTER_MINGW_TRIPLET.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${HOLTER_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOLTER_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${HOLTER_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${HOLTER_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Windows programs are run under Wine, inside the session that tools/with-wine.sh prepares.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-exec.sh)

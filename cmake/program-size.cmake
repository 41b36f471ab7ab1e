# The size of the Windows programs (Install.exe is to stay within 1.2 MB), included by CMakeLists.txt before
# any target is made. Measured on Install.exe (x86-64, Release, stripped): -O3 1,207,296 bytes; with
# -ffunction-sections -fdata-sections and --gc-sections (the linker drops every function and datum that
# nothing uses) 1,163,776; with -Os on top 689,664. The installer has no loop whose speed shows: its time goes
# to the system's calls (copies, windows, fonts, child programs), so all of it is built for size.
# -g1 (function names and line tables, no effect on the code) gives the separate debug file below something
# to say for a crash address.
if(WIN32)
  # C and C++ only: the resource compiler takes none of these.
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffunction-sections;-fdata-sections;-g1>"
                      "$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<CONFIG:Release>>:-Os>")
  add_link_options(-Wl,--gc-sections)
endif()

# A release program ships stripped; its debug symbols stay beside it in <program>.debug, which the program
# names (.gnu_debuglink), so that gdb and addr2line find them for a crash address:
#   x86_64-w64-mingw32-addr2line -f -e build/win64/Install.exe.debug <address>
function(holter_separate_debug_symbols target)
  if(NOT WIN32 OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE:${target}>
      COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
      COMMENT "Stripping $<TARGET_FILE_NAME:${target}>, its debug symbols into $<TARGET_FILE_NAME:${target}>.debug"
      VERBATIM)
endfunction()

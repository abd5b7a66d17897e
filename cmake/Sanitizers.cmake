# QR_SANITIZE: every target of ours built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Undefined behaviour halts the program instead of printing and going on, so a fault fails its test.
# Third-party libraries stay as Debian ships them; `make sanitize` sets the run-time options.
option(QR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QR_SANITIZE)
  # -O1 after the build type's -O2: instrumented code at -O2 takes twice as long to compile, and CI builds it on two
  # cores; -O1 is also what the sanitizers' authors advise for readable reports.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# The system's software GL driver is loaded by the window and unloaded when it closes, before the leak check at exit:
# what the driver still holds then looks leaked, with no name to its frames. Programs that open a window keep the
# driver loaded for their whole run (QR_SANITIZE_KEEP_GL_DRIVER, an environment for their tests), so its memory
# stays reachable and any leak it reports names it; tools/lsan.supp suppresses those by the driver's name.
if(QR_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so OUTPUT_VARIABLE QR_ASAN_RUNTIME
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(QR_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri /usr/lib64/dri
            NO_DEFAULT_PATH)
  if(QR_GL_DRIVER)
    # The sanitizer's run-time must come first among preloaded libraries.
    set(QR_SANITIZE_KEEP_GL_DRIVER "LD_PRELOAD=${QR_ASAN_RUNTIME} ${QR_GL_DRIVER}")
  else()
    set(QR_SANITIZE_KEEP_GL_DRIVER "")
  endif()
endif()

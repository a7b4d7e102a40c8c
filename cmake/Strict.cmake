# CI's build: warnings that have caught real faults here, each an error. The
# source package leaves them off, as a newer compiler may warn of more.
add_compile_options(
  -Wshadow -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Wnull-dereference
  -Woverloaded-virtual -Wformat=2 -Wcast-qual -Wimplicit-fallthrough
  -Wmissing-declarations -Wundef -Wvla
  -Werror)

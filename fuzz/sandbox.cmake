# Link options of a program that uses the write sandbox (sandbox.h): every C library function
# that creates, changes or removes a file is routed through the checks of sandbox.cc.
set(ARGWRIGHT_SANDBOX_WRAPPED fopen fopen64 freopen freopen64 open open64 openat openat64 creat creat64
    rename renameat renameat2 link linkat symlink symlinkat unlink unlinkat remove rmdir mkdir mkdirat
    mkfifo mknod chmod fchmodat truncate truncate64)
set(ARGWRIGHT_SANDBOX_LINK_OPTIONS "")
foreach(name ${ARGWRIGHT_SANDBOX_WRAPPED})
  list(APPEND ARGWRIGHT_SANDBOX_LINK_OPTIONS "-Wl,--wrap=${name}")
endforeach()

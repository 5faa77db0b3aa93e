# Run by ctest after the tests (CTestCustom.cmake): lists the tests that were skipped, with
# the reason each gave, from the files that tests/support.cc leaves in DIR.
file(GLOB skipped "${DIR}/*")
if(skipped)
  list(SORT skipped)
  list(LENGTH skipped count)
  message("Skipped tests (${count}) and why:")
  foreach(file ${skipped})
    file(READ ${file} line)
    string(STRIP "${line}" line)
    message("  ${line}")
  endforeach()
endif()

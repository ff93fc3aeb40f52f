# Manual pages from the programs' own --help and --version, by help2man,
# with the sections of packaging/man/PROGRAM.h2m added. Without help2man
# the build has no manual pages and says so.
find_program(QW_HELP2MAN help2man)
if(NOT QW_HELP2MAN)
  message(STATUS "qwedit: help2man not found: no manual pages")
  return()
endif()
set(QW_MAN_NAMES
  "qwconv=names, detects and converts the character codes of Japanese text files"
  "qwnote=a text editor for Japanese and other Unicode text")
set(pages "")
foreach(entry IN LISTS QW_MAN_NAMES)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 prog)
  list(GET entry 1 what)
  if(NOT TARGET ${prog})
    continue()
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${prog}.1)
  set(extra ${PROJECT_SOURCE_DIR}/packaging/man/${prog}.h2m)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${QW_HELP2MAN} --no-info --section=1 "--name=${what}" --include=${extra}
      --output=${page} $<TARGET_FILE:${prog}>
    DEPENDS ${prog} ${extra}
    COMMENT "Writing the manual page ${prog}.1")
  list(APPEND pages ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${prog})
endforeach()
add_custom_target(qw_man_pages ALL DEPENDS ${pages})

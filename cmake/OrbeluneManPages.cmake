# The manual pages of the visualisers (section 1), from one template,
# man/unitcircle.1.in, with each program's own paragraphs; compressed with
# gzip -9n as Debian wants them (no name or time stamp in the file, so the
# bytes are the same on every build). Sets ORBELUNE_MAN_PAGES.
find_program(ORBELUNE_GZIP gzip REQUIRED)
# The date of the release the pages describe, not of the build.
set(ORBELUNE_MAN_DATE 2026-12-24)

set(man_about_unitcircle-gtk
    "This is the full program on GTK.\n.BR unitcircle-lite (1)\nshows the same visualiser on a smaller drawing layer.")
set(man_layer_unitcircle-gtk "")
set(man_options_unitcircle-gtk
    ".PP\nThe standard GTK options, such as\n.BI \\-\\-display= display\\fR,\nare accepted and taken out first; the program uses no other argument.")
set(man_status_1_unitcircle-gtk
    "The display could not be opened, or the help or version could not be written to standard output.")
set(man_status_unitcircle-gtk ".\\\" No other status.")
set(man_files_unitcircle-gtk
    ".TP\n.I ./art/Orbelune.ico\nThe window icon, when the working folder has it as a readable image file.\n.TP\n.I PREFIX/share/orbelune/art/Orbelune.ico\nThe window icon otherwise, from the data folder beside the program.")
set(man_other_unitcircle-gtk unitcircle-lite)

set(man_about_unitcircle-lite
    "This is the visualiser on the small GDK drawing layer, which draws into a\nback buffer of its own; the picture and the keys are those of\n.BR unitcircle-gtk (1).")
set(man_layer_unitcircle-lite " on the minimal drawing layer")
set(man_options_unitcircle-lite ".PP\nAny other argument is ignored.")
set(man_status_1_unitcircle-lite "The help or version could not be written to standard output.")
set(man_status_unitcircle-lite ".TP\n.B 255\nThe display could not be opened.")
set(man_files_unitcircle-lite ".\\\" The minimal layer shows no window icon.")
set(man_other_unitcircle-lite unitcircle-gtk)

set(ORBELUNE_MAN_PAGES "")
foreach(program unitcircle-gtk unitcircle-lite)
  set(ORBELUNE_MAN_PROGRAM ${program})
  string(TOUPPER ${program} ORBELUNE_MAN_NAME)
  set(ORBELUNE_MAN_ABOUT "${man_about_${program}}")
  set(ORBELUNE_MAN_LAYER "${man_layer_${program}}")
  set(ORBELUNE_MAN_OPTIONS "${man_options_${program}}")
  set(ORBELUNE_MAN_STATUS_1 "${man_status_1_${program}}")
  set(ORBELUNE_MAN_STATUS "${man_status_${program}}")
  set(ORBELUNE_MAN_FILES "${man_files_${program}}")
  set(ORBELUNE_MAN_OTHER ${man_other_${program}})
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/unitcircle.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${ORBELUNE_GZIP} -9n -c ${page} > ${page}.gz
    DEPENDS ${page}
    COMMENT "Manual page ${program}.1.gz")
  list(APPEND ORBELUNE_MAN_PAGES ${page}.gz)
endforeach()
add_custom_target(orbelune_man_pages ALL DEPENDS ${ORBELUNE_MAN_PAGES})

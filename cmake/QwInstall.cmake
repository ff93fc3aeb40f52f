# The installed package, in four parts (components) that the Debian
# packages follow:
#   runtime  the shared libraries (libqwedit)
#   dev      headers, static libraries or the shared ones' links, the CMake
#            package and qwedit.pc (libqwedit-dev)
#   qwconv   the converter and its manual page
#   qwnote   the editor, its manual page, desktop entry and icons
# find_package(qwedit) gives qwedit::qwplatform (the platform layers with
# the headless backend), the layers one by one (qwedit::qwplatform_core,
# _nls, _ui, _raster, _headless),
# qwedit::qwstrings, qwedit::qwedit and, where Qt 6 was found,
# qwedit::qwplatform_qt and the widget qwedit::qwedit_qt, the package's
# component Qt (find_package(qwedit COMPONENTS Qt)).
set(QW_INSTALLED_LIBRARIES qwplatform_core qwplatform_nls qwplatform_ui qwplatform_raster qwplatform_headless qwplatform
  qwstrings qwedit)
if(TARGET qwplatform_qt)
  list(APPEND QW_INSTALLED_LIBRARIES qwplatform_qt qwedit_qt)
endif()
set(QW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qwedit)

install(DIRECTORY include/qw DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(FILES ${PROJECT_BINARY_DIR}/generated/qw/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qw
  COMPONENT dev)
install(TARGETS ${QW_INSTALLED_LIBRARIES} EXPORT qweditTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS qwconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT qwconv)
if(TARGET qwnote)
  install(TARGETS qwnote RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT qwnote)
  # The desktop entry and the icon in every size drawn, for menus and file
  # managers.
  install(FILES packaging/qwnote.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT qwnote)
  install(FILES packaging/icons/qwnote.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT qwnote)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES packaging/icons/qwnote-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME qwnote.png COMPONENT qwnote)
  endforeach()
endif()
include(QwManPages)

# The CMake package: the targets and the packages they need.
set(QW_HAVE_MECAB ${MeCab_FOUND})
set(QW_HAVE_QT ${Qt6_FOUND})
install(EXPORT qweditTargets NAMESPACE qwedit:: DESTINATION ${QW_CMAKE_DIR} COMPONENT dev)
include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/qweditConfig.cmake.in
  ${PROJECT_BINARY_DIR}/qweditConfig.cmake INSTALL_DESTINATION ${QW_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qweditConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qweditConfig.cmake ${PROJECT_BINARY_DIR}/qweditConfigVersion.cmake
  cmake/FindMeCab.cmake DESTINATION ${QW_CMAKE_DIR} COMPONENT dev)

# qwedit.pc, relative to where it is installed so that the prefix can move.
file(RELATIVE_PATH QW_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
set(QW_PC_LIBS_PRIVATE "")
if(QW_HAVE_MECAB)
  set(QW_PC_LIBS_PRIVATE "-lmecab")
endif()
configure_file(cmake/qwedit.pc.in ${PROJECT_BINARY_DIR}/qwedit.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qwedit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

include(QwPackage)

# The Debian package, made by `cpack` in a build configured with VELMORA_DEBIAN_PACKAGE
# (scripts/package): the install rules under /usr, the libraries it needs found by dpkg-shlibdeps,
# and maintainer scripts that make udev apply the keyboard's rule at once where udev runs.

# The keyboard's USB ids, from the udev rule the package installs.
string(REGEX MATCH "ATTRS{idVendor}==\"([0-9a-f]+)\"" vendor_match "${VELMORA_UDEV_RULE}")
set(VELMORA_USB_VENDOR ${CMAKE_MATCH_1})
string(REGEX MATCH "ATTRS{idProduct}==\"([0-9a-f]+)\"" product_match "${VELMORA_UDEV_RULE}")
set(VELMORA_USB_PRODUCT ${CMAKE_MATCH_1})
if(NOT VELMORA_USB_VENDOR OR NOT VELMORA_USB_PRODUCT)
  message(FATAL_ERROR "desktop/60-velmora.rules names no idVendor and idProduct: the package's scripts need them")
endif()

set(debian_dir ${PROJECT_SOURCE_DIR}/desktop/debian)
set(maintainer_scripts_dir ${CMAKE_BINARY_DIR}/debian)
configure_file(${debian_dir}/reload_udev.sh.in ${maintainer_scripts_dir}/reload_udev.sh @ONLY)
file(READ ${maintainer_scripts_dir}/reload_udev.sh VELMORA_RELOAD_UDEV)
foreach(script postinst postrm)
  configure_file(${debian_dir}/${script}.in ${maintainer_scripts_dir}/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator for the Velmora gaming keyboard")
set(CPACK_PACKAGE_DESCRIPTION
    "Remaps the keys of the Velmora 108-key USB gaming keyboard (to keys, key
combinations, media and shortcut functions, macros, or actions on this
computer), records and edits macros, sets the lighting, game mode, key
response time and report rate, and keeps up to six named profiles.

The package holds the window (velmora), the command-line tool velmora-cli,
and a udev rule that lets the logged-in user open the keyboard without root.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMORA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but used by the window: Qt's own dialog texts in Chinese and a font with the
# Chinese characters of every label.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${maintainer_scripts_dir}/postinst ${maintainer_scripts_dir}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The Debian package (cpack -G DEB in a build folder; tools/build-deb.sh does
# the whole build). Library dependencies come from dpkg-shlibdeps, so they
# follow whatever the programs link.
set(CORVENNA_MAINTAINER "Corvenna developers <corvenna@corvenna.org>" CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvenna)
set(CPACK_PACKAGE_VENDOR "Corvenna developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CORVENNA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program on United States population migration, 1950-1990")
set(CPACK_PACKAGE_DESCRIPTION
  "A student picks a decade from the 1950s to the 1980s and sees its net
migration for the 3139 counties, or the states, on a map in five colour
classes, then builds a model from up to five statistics of the decade
(climate, density, income, age, ...) with a target and an importance for
each. The model ranks every place and paints the ranking on a second map;
the rank correlation of the two maps says how well the model explains what
really happened. Simulations can be saved, the screen saved as a picture,
and the help has a tutorial with experiments.
.
The package also holds corvenna-headless, which runs scripted sessions
without a window, for worksheets.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CORVENNA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

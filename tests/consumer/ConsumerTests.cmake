# The engine used from outside its tree, three ways: installed into a prefix inside the build
# tree, then found with find_package and with pkg-config, and added as a subdirectory. The
# consumers reuse the installed library; only add_subdirectory compiles the engine again.
set(MORVANE_CONSUMER_WORK ${CMAKE_CURRENT_BINARY_DIR}/consumer)
set(MORVANE_CONSUMER_PREFIX ${MORVANE_CONSUMER_WORK}/prefix)
set(MORVANE_CONSUMER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check-consumer.sh)
# The pkg-config consumer finds the SFML the engine was built with where its package files are,
# as one would for an SFML installed outside the system's folders.
get_filename_component(MORVANE_CONSUMER_SFML_PKGCONFIG "${SFML_DIR}/../../pkgconfig" ABSOLUTE)
set(MORVANE_CONSUMER_ENVIRONMENT "CXX=${CMAKE_CXX_COMPILER}" "LIBDIR=${CMAKE_INSTALL_LIBDIR}"
    "SFML_PKG_CONFIG_PATH=${MORVANE_CONSUMER_SFML_PKGCONFIG}")

add_test(NAME Consumer.install
    COMMAND ${MORVANE_CONSUMER_SCRIPT} install ${PROJECT_BINARY_DIR} ${MORVANE_CONSUMER_PREFIX})
set_tests_properties(Consumer.install PROPERTIES FIXTURES_SETUP MorvaneInstalled)

foreach(way package pkg-config)
    add_test(NAME Consumer.${way}
        COMMAND ${MORVANE_CONSUMER_SCRIPT} ${way} ${MORVANE_CONSUMER_WORK} ${MORVANE_CONSUMER_PREFIX} ${Morvane_VERSION})
    set_tests_properties(Consumer.${way} PROPERTIES FIXTURES_REQUIRED MorvaneInstalled)
endforeach()
add_test(NAME Consumer.subdirectory
    COMMAND ${MORVANE_CONSUMER_SCRIPT} subdirectory ${MORVANE_CONSUMER_WORK} ${PROJECT_SOURCE_DIR} ${Morvane_VERSION})

set_tests_properties(Consumer.install Consumer.package Consumer.pkg-config Consumer.subdirectory PROPERTIES
    LABELS consumer ENVIRONMENT "${MORVANE_CONSUMER_ENVIRONMENT}")

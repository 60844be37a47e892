# What differs from one release of the game to another. Set these with -D or in a user preset; the code reads them
# from "build_settings.h". The defaults belong to no account and lead to no real page.

set(VELLAMORE_ANALYTICS_PROPERTY "unset" CACHE STRING "Analytics property identifier")
set(VELLAMORE_APP_NAME "Vellamore" CACHE STRING "App name reported to analytics")
set(VELLAMORE_APP_VERSION "1.0.0" CACHE STRING "Version reported to analytics")
set(VELLAMORE_APP_ID "org.example.vellamore" CACHE STRING "App identifier reported to analytics")

set(VELLAMORE_AD_PUBLISHER "00000000000000000000000000000000" CACHE STRING
    "Ad publisher identifier: 32 lowercase hexadecimal digits")
set(VELLAMORE_AD_MODE 0 CACHE STRING "Mode that the ad service is started in")

set(VELLAMORE_STORE_PAGE "https://example.org/store/vellamore" CACHE STRING "Page that a five-star rating opens")
set(VELLAMORE_MAKER_HOST "example.org" CACHE STRING "Host of the maker's web site")

block()
    string(LENGTH "${VELLAMORE_AD_PUBLISHER}" digits)
    if(NOT digits EQUAL 32 OR NOT VELLAMORE_AD_PUBLISHER MATCHES "^[0-9a-f]+$")
        message(FATAL_ERROR "VELLAMORE_AD_PUBLISHER must be 32 lowercase hexadecimal digits")
    endif()

    set(phone_achievement_rows "")
    foreach(level 1 2 3 4 5 6 7 9 12 13 14 15 16)
        set(VELLAMORE_PHONE_ACHIEVEMENT_${level} "vellamore_level_${level}" CACHE STRING
            "The phone game service's identifier of the achievement for level ${level}")
        string(APPEND phone_achievement_rows "\n    {${level}, \"${VELLAMORE_PHONE_ACHIEVEMENT_${level}}\"},")
    endforeach()

    configure_file("${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in" "${CMAKE_BINARY_DIR}/generated/build_settings.h" @ONLY)
endblock()

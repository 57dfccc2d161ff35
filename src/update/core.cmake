# The product's identity, compiled into one generated header.
set(VORELLO_UPDATE_URL "https://www.vorello.example/Updates/vorello.xml"
    CACHE STRING "Address of the update document checked by Check Now")
set(VORELLO_WEB_SITE "https://www.vorello.example/" CACHE STRING "The maker's web site")
set(VORELLO_AUTHOR_EMAIL "author@vorello.example" CACHE STRING "The author's e-mail address")
set(VORELLO_DEVELOPER_NAME "The Vorello Team" CACHE STRING "Developer named in the about box")
set(VORELLO_BETA_TESTER_NAME "The Vorello Testers" CACHE STRING "Beta tester named in the about box")

set(VORELLO_SHORT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(VORELLO_LONG_VERSION "${VORELLO_SHORT_VERSION} (${CMAKE_SYSTEM_NAME})")
# Each text as the contents of a C string literal.
foreach(setting SHORT_VERSION LONG_VERSION UPDATE_URL WEB_SITE AUTHOR_EMAIL DEVELOPER_NAME BETA_TESTER_NAME)
    string(REPLACE "\\" "\\\\" escaped "${VORELLO_${setting}}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    string(REPLACE "\n" "\\n" escaped "${escaped}")
    set(VORELLO_${setting}_C "${escaped}")
endforeach()
configure_file(update/ProductInfo.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/update/ProductInfo.h @ONLY)

# The update check without widgets: the document, the version compare and the request.
add_library(vorello_update_core STATIC
    update/AppVersion.cpp
    update/UpdateCheckSettings.cpp
    update/UpdateDocument.cpp
    update/UpdateClient.cpp
)
target_include_directories(vorello_update_core PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(vorello_update_core PUBLIC vorello_storage vorello_net)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_update_core)

# The catalogue list file, its rows, what find looks through and what the have-list ranks, without
# widgets.
add_library(vorello_catalogue_core STATIC
    catalogue/CatalogueFile.cpp
    catalogue/CatalogueRows.cpp
    catalogue/SearchWords.cpp
    catalogue/ItemTexts.cpp
    catalogue/CatalogueIndex.cpp
    catalogue/HaveList.cpp
    catalogue/HaveRanking.cpp
)
target_link_libraries(vorello_catalogue_core PUBLIC vorello_storage vorello_plan_core Qt6::Concurrent)
# ICU writes the Latin letters that have no decomposition (ß, æ, ø) in plain letters.
target_link_libraries(vorello_catalogue_core PRIVATE PkgConfig::ICU)

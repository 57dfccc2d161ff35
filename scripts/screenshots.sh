#!/usr/bin/env bash
# Starts Vorello under Xvfb on a small sample catalogue made in a temporary home, opens its main
# windows one after the other as a user would (keys only) and captures each into
# docs/screenshots/<name>.png. Re-running it remakes the same pictures from the current code.
#
# To add a window: write a function open_<name> that brings it up from the windows opened before
# it, and add "<name>|<window title>" to WINDOWS in the order they are to be opened.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORELLO_BUILD_DIR:-$root/build}"
out="$root/docs/screenshots"

WINDOWS=(
    "catalogue|Menu Choices"
    "editor|Menu Item"
    "plan|Meal/Activity Menu"
    "shopping-list|Shopping List"
    "ingredients|Ingredients Maintenance"
    "shopping-list-shop|Shopping List"
    "help|Vorello Help"
    "import|Import Recipes"
    "find|Menu Choices"
    "calendar|Calendar Planning"
)

# Under a fresh X server of our own, never the user's display.
if [ -z "${VORELLO_SCREENSHOTS_INNER:-}" ]; then
    "$root/scripts/install-deps.sh"
    "$root/scripts/build.sh"
    export VORELLO_SCREENSHOTS_INNER=1
    exec xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96 -noreset" "$0" "$@"
fi

home="$(mktemp -d)"
vorello_pid=
cleanup() {
    [ -n "$vorello_pid" ] && kill -TERM "$vorello_pid" 2>/dev/null && wait "$vorello_pid" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT

# The sample data: a few categories and menu items, in the temporary home only.
config="$home/.config"
mkdir -p "$config"
item() { # name feeds then "ingredient<TAB>portion<TAB>unit" lines
    local name="$1" feeds="$2"
    shift 2
    { printf '%s\t%s\n' "$name" "$feeds"; printf '%s\n' "$@"; } >"$config/vorello-$name.plist"
}
printf '%s\n' "Meal Choices" "* Soups" "Minestrone" "Leek and Potato Soup" "* Main Courses" \
    "Lasagne" "Green Salad" "Roast Chicken" "* Desserts" "Apple Crumble" "Chocolate Mousse" \
    >"$config/vorello-MealChoices.plist"
printf '%s\n' "My Ingredients" "Pasta - Small Shells" "Vegetable Stock" >"$config/vorello-MyIngredients.plist"
T=$'\t'
item "Minestrone" 4 "Onion${T}1${T}ea" "Carrots${T}2${T}ea" "Celery${T}2${T}stalk" \
    "Tomatoes - Canned${T}400${T}gram" "Pasta - Small Shells${T}100${T}gram" "Olive Oil${T}2${T}Tbs"
item "Leek and Potato Soup" 4 "Leeks${T}3${T}ea" "Potatoes${T}500${T}gram" "Butter${T}2${T}Tbs" \
    "Vegetable Stock${T}1${T}liter"
item "Lasagne" 6 "Lasagne Noodles${T}250${T}gram" "Ground Beef${T}500${T}gram" "Onion${T}1${T}ea" \
    "Garlic${T}2${T}clove" "Tomatoes - Canned${T}800${T}gram" "Mozzarella Cheese${T}200${T}gram" \
    "Olive Oil${T}2${T}Tbs" "Oregano${T}1${T}tsp"
item "Green Salad" 4 "Lettuce${T}1${T}ea" "Cucumber${T}.5${T}ea" "Olive Oil${T}3${T}Tbs" \
    "Vinegar - Red Wine${T}1${T}Tbs" "Onion${T}.5${T}ea"
item "Roast Chicken" 4 "Chicken - Whole${T}1${T}ea" "Butter${T}2${T}Tbs" "Lemon${T}1${T}ea"
item "Apple Crumble" 6 "Apples${T}6${T}ea" "Flour${T}1.5${T}cup" "Sugar - Brown${T}.75${T}cup" \
    "Butter${T}.5${T}cup"
item "Chocolate Mousse" 4 "Chocolate - Dark${T}200${T}gram" "Eggs${T}4${T}ea" "Cream - Heavy${T}1${T}cup"
# Recipe notes, which the find bar looks through as well.
mkdir -p "$config/VorelloPrep"
printf '%s\n' "Sweat the leeks in the butter, add the potatoes and stock, simmer 20 minutes." \
    "Blend, then finish with a swirl of cream." >"$config/VorelloPrep/Leek and Potato Soup.txt"

# Two shops, one with a remembered walking order that misses a few ingredients of the plan (they
# come last, under "New to this shop"), and staples kept at home (listed under "Check at home").
printf '%s\n' "Vorello Shop Orders" "Shop${T}Corner Market" "Item${T}Lettuce" "Item${T}Cucumber" \
    "Item${T}Onion" "Item${T}Garlic" "Item${T}Ground Beef" "Item${T}Mozzarella Cheese" \
    "Item${T}Tomatoes - Canned" "Shop${T}Farmers Market" "Item${T}Lettuce" "Item${T}Onion" \
    >"$config/vorello-ShopOrders.txt"
printf '%s\n' "Vorello Staples" "Staple${T}Olive Oil" "Staple${T}Oregano" >"$config/vorello-Staples.txt"

# Meals put on the calendar in December 2026, the month the calendar's picture shows; the menu
# item "Fish Pie" is no longer in the catalogue, so the calendar lists it as missing.
printf '%s\n' "Vorello Plans" "2026-12-13${T}Sunday Lunch${T}Lasagne${T}8" \
    "2026-12-13${T}Sunday Lunch${T}Green Salad${T}8" "2026-12-13${T}Sunday Lunch${T}Apple Crumble${T}8" \
    "2026-12-13${T}Supper${T}Leek and Potato Soup${T}2" "2026-12-16${T}Soup Night${T}Minestrone${T}4" \
    "2026-12-18${T}Book Club${T}Apple Crumble${T}6" "2026-12-20${T}Lunch${T}Fish Pie${T}4" \
    "2026-12-24${T}Christmas Eve${T}Roast Chicken${T}6" "2026-12-24${T}Christmas Eve${T}Chocolate Mousse${T}6" \
    >"$config/vorello-Plans.txt"

# A MealMaster file to import: one title the catalogue has already, ingredient names that match
# the ingredient list, some that are proposed and one that is new.
cat >"$home/Family Recipes.mmf" <<'MMF'
MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Lasagne
 Categories: Main Courses
   Servings: 6

    250 g  Lasagne Noodles
    500 g  Ground beef
      1    Onion, chopped
      2    Cloves garlic
      1 ts Oregano

  Layer the noodles with the sauce and bake for 40 minutes.
MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Pancakes
 Categories: Breakfast
   Servings: 4

  1 1/2 c  Flour
      2 tb Sugar
      2    Eggs
  1 1/4 c  Milk
      3 tb Butter, melted
    1/2 ts Salt

  Whisk, rest ten minutes, then fry in a hot pan.
MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Crème Brûlée
 Categories: Desserts
   Servings: 4

      2 c  Cream - Heavy
      5    Egg yolks
    1/2 c  Sugar
      1    Vanilla bean

  Bake in a water bath, chill, then burn the sugar on top.
MMMMM
MMF

# The same look on every run: Qt's own style, no desktop theme, no scaling.
export HOME="$home" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
    QT_STYLE_OVERRIDE=Fusion QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0 LANG=C.UTF-8
"$build/src/vorello" >/dev/null 2>&1 &
vorello_pid=$!

window_of() { # title -> X window id, once the window is shown
    timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}
focus() { # window id: raised and given the keyboard
    xdotool windowraise "$1" windowfocus --sync "$1"
    sleep 0.3
}
list_pick() { # catalogue window id, row text: the list takes the keyboard and selects that row
    xdotool mousemove --window "$1" 200 480 click 1 # below the rows: focus, nothing selected
    sleep 0.3
    type_text "$2"
}
keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# Each window is opened from the ones before it, with the keyboard as a user would.
open_catalogue() {
    local main
    main="$(window_of "Menu Choices")"
    focus "$main"
    list_pick "$main" "Lasagne"
}
open_editor() {
    local main
    main="$(window_of "Menu Choices")"
    focus "$main"
    keys shift+Tab shift+Tab shift+Tab space # "Edit Menu Item"
    sleep 0.8
    keys Return # "OK" to the hint about double-clicking
}
open_plan() {
    local main
    main="$(window_of "Menu Choices")"
    focus "$main"
    list_pick "$main" "Lasagne"
    keys shift+Down # and Green Salad below it
    keys shift+Tab space # "Plan Meals"
    sleep 0.8
    type_text "8"
    keys Return
    focus "$(window_of "Meal/Activity Menu")"
    keys Tab
    type_text "Sunday Lunch"
    keys Tab # a blinking text cursor would make each picture differ
}
open_shopping-list() {
    focus "$(window_of "Meal/Activity Menu")"
    keys Tab Tab space # "Prepare Shopping List"
}
open_ingredients() {
    local editor
    editor="$(window_of "Menu Item")"
    focus "$editor"
    xdotool mousemove --window "$editor" 188 539 click 1 # "Edit Ingredient List"
}
open_shopping-list-shop() {
    focus "$(window_of "Shopping List")"
    keys Tab # from the list to the "Shop:" choice
    keys Down # "Corner Market", the first shop by name
}
open_help() {
    focus "$(window_of "Menu Choices")"
    keys alt+f Left Return # the last menu, "Vorello Help", and its first item, "Show"
    window_of "Vorello Help" >/dev/null
    focus "$(window_of "Menu Choices")" # the help text's cursor blinks only while it has the keyboard
}
open_import() {
    focus "$(window_of "Menu Choices")"
    keys alt+f Down Return # "Import Recipes..." under "Print Help"
    focus "$(window_of "Choose Recipe Files")"
    type_text "$home/Family Recipes.mmf"
    keys Return
    window_of "Import Recipes" >/dev/null
}
open_find() {
    focus "$(window_of "Menu Choices")"
    keys ctrl+f # Edit > "Find...": the bar at the foot of the window
    type_text "cream"
}
# The calendar holds the keyboard until it closes, so it comes last. It opens on this month; the
# picture always shows December 2026, which the notes and the planned meals are about, with the
# meals of Sunday 13 listed beside the month.
open_calendar() {
    focus "$(window_of "Menu Choices")"
    keys alt+c
    focus "$(window_of "Calendar Planning")"
    local line
    for line in "Sat 12  Market at 9, then the Sunday Lunch shopping" \
        "Sun 13  Lunch for eight: Lasagne and Green Salad" "Fri 18  Book club: bring Apple Crumble"; do
        type_text "$line"
        keys Return
    done
    # Back from the notes to the month: "Print Notes", ">", "-", "<", a button for each day of
    # the month shown, the year, the month.
    local days
    days="$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%d)"
    keys --repeat $((6 + 10#$days)) shift+Tab
    type_text "December"
    keys Tab
    type_text "2026"
    # From the year to the day cells: the 13th lists its meals, and the keyboard stays there, away
    # from the blinking cursor of the notes.
    keys --repeat 13 Tab
    keys space
}

mkdir -p "$out"
x=0
for entry in "${WINDOWS[@]}"; do
    name="${entry%%|*}"
    title="${entry#*|}"
    "open_$name"
    id="$(window_of "$title")"
    if [ -z "$id" ]; then
        echo "screenshots: no window \"$title\" for $name; the screen is in $out/failed.png" >&2
        import -window root "png:$out/failed.png"
        exit 1
    fi
    # Each window on a free part of the screen, on top, painted, then taken.
    xdotool windowmove --sync "$id" $((40 + x)) 40 || true
    x=$(((x + 80) % 400))
    xdotool windowraise "$id"
    sleep 1
    import -window "$id" -strip -define png:exclude-chunks=date,time "png:$out/$name.png.tmp"
    mv "$out/$name.png.tmp" "$out/$name.png"
    echo "screenshots: $out/$name.png"
    # The import preview keeps the other windows from the keyboard: it goes without importing.
    if [ "$name" = import ]; then
        focus "$id"
        keys Escape
    fi
    # The find bar goes again, and the whole list with it.
    if [ "$name" = find ]; then
        focus "$id"
        keys Escape
    fi
done

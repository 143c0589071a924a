# The levels of the source tree, enforced by the compiler.
#
# Every folder of src is one library, declared from the ground up in src/CMakeLists.txt.
# Its sources see the headers of its own folder and of the folders it USES (and theirs,
# down to the ground) through an include root of its own in the build folder, made of
# symbolic links to only those folders. Any other header of src is found last, in a tree
# of stubs whose #error names the rule; a level without Qt, or without Qt's widgets, finds
# stubs for those headers first too, and core for the outside C libraries.

set(TARVO_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)
set(TARVO_FORBIDDEN_DIR ${TARVO_LAYERS_DIR}/forbidden)
set(TARVO_README_HINT "the levels are listed in src/README.md and declared in src/CMakeLists.txt")
set_property(GLOBAL PROPERTY TARVO_CLAIMED_FOLDERS "")

# Qt modules by rank: a level may use its rank and every one below.
set(TARVO_QT_RANKS None Core Gui Widgets)

function(_tarvo_key folder out)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(${out} ${key} PARENT_SCOPE)
endfunction()

function(_tarvo_claim folder)
  get_property(claimed GLOBAL PROPERTY TARVO_CLAIMED_FOLDERS)
  if(folder IN_LIST claimed)
    message(FATAL_ERROR "src/${folder} is declared twice in src/CMakeLists.txt")
  endif()
  set_property(GLOBAL APPEND PROPERTY TARVO_CLAIMED_FOLDERS ${folder})
endfunction()

# The folders `folder` may include: itself and, through USES, everything below it.
function(_tarvo_record folder uses qt)
  set(closure ${folder})
  list(FIND TARVO_QT_RANKS "${qt}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "src/${folder}: QT takes one of ${TARVO_QT_RANKS}, not ${qt}")
  endif()
  foreach(used IN LISTS uses)
    _tarvo_key(${used} key)
    get_property(known GLOBAL PROPERTY TARVO_SEES_${key} SET)
    if(NOT known)
      message(FATAL_ERROR "src/${folder} uses ${used}, which is not declared above it: "
                          "${TARVO_README_HINT}, from the ground up")
    endif()
    get_property(below GLOBAL PROPERTY TARVO_SEES_${key})
    get_property(below_rank GLOBAL PROPERTY TARVO_QT_${key})
    list(APPEND closure ${below})
    if(below_rank GREATER rank)
      set(rank ${below_rank})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  _tarvo_key(${folder} key)
  set_property(GLOBAL PROPERTY TARVO_SEES_${key} ${closure})
  set_property(GLOBAL PROPERTY TARVO_QT_${key} ${rank})
endfunction()

# Gives target the include root of `folder` (public: whatever links it sees a part of
# what it may see itself) and, privately, the stubs that turn a forbidden include into
# a readable error.
function(_tarvo_includes target folder)
  _tarvo_key(${folder} key)
  get_property(closure GLOBAL PROPERTY TARVO_SEES_${key})
  get_property(rank GLOBAL PROPERTY TARVO_QT_${key})
  set(root ${TARVO_LAYERS_DIR}/roots/${key})
  file(REMOVE_RECURSE ${root})
  list(SORT closure)
  set(linked "")
  foreach(seen IN LISTS closure)
    # A folder inside one already linked (picture/module in picture) comes with it.
    set(covered FALSE)
    foreach(done IN LISTS linked)
      if(seen MATCHES "^${done}/")
        set(covered TRUE)
      endif()
    endforeach()
    if(covered)
      continue()
    endif()
    list(APPEND linked ${seen})
    get_filename_component(parent ${root}/${seen} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${seen} ${root}/${seen} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  list(GET TARVO_QT_RANKS ${rank} qt)
  # The stubbed modules' folders, as Qt's own targets give theirs: <QtGui/QImage> and <QImage>.
  set(stubs ${TARVO_LAYERS_DIR}/stubs-qt-above-${qt})
  math(EXPR rank "${rank} + 1")
  if(rank LESS 4)
    target_include_directories(${target} PRIVATE ${stubs})
    foreach(above RANGE ${rank} 3)
      list(GET TARVO_QT_RANKS ${above} module)
      target_include_directories(${target} PRIVATE ${stubs}/Qt${module})
    endforeach()
  endif()
  if(folder MATCHES "^core/")
    target_include_directories(${target} PRIVATE ${TARVO_LAYERS_DIR}/stubs-libraries)
  endif()
  target_compile_options(${target} PRIVATE -idirafter ${TARVO_FORBIDDEN_DIR})
endfunction()

function(_tarvo_sources folder out)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  if(NOT sources)
    message(FATAL_ERROR "src/${folder} is declared in src/CMakeLists.txt but holds no sources")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(_tarvo_link target uses qt links)
  foreach(used IN LISTS uses)
    _tarvo_key(${used} key)
    get_property(library GLOBAL PROPERTY TARVO_LIBRARY_${key})
    if(library)
      target_link_libraries(${target} PUBLIC ${library})
    endif()
  endforeach()
  if(NOT qt STREQUAL "None")
    target_link_libraries(${target} PUBLIC Qt6::${qt})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${target} PUBLIC ${links})
endfunction()

# tarvo_layer(FOLDER [USES folder...] [QT Core|Gui|Widgets] [LINKS library...])
# A static library tarvo_<folder> of the sources in src/FOLDER (not its subfolders).
function(tarvo_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "QT" "USES;LINKS")
  if(NOT ARG_QT)
    set(ARG_QT None)
  endif()
  if(folder MATCHES "^core/" AND (NOT ARG_QT STREQUAL "None" OR ARG_LINKS))
    message(FATAL_ERROR "src/${folder} asks for ${ARG_QT} ${ARG_LINKS}: core uses the "
                        "standard library only; ${TARVO_README_HINT}")
  endif()
  if(ARG_LINKS MATCHES "Qt6::")
    message(FATAL_ERROR "src/${folder} links ${ARG_LINKS}: name its Qt with QT, so that its "
                        "sources see no more of Qt than that")
  endif()
  _tarvo_claim(${folder})
  _tarvo_record(${folder} "${ARG_USES}" ${ARG_QT})
  _tarvo_key(${folder} key)
  set(target tarvo_${key})
  _tarvo_sources(${folder} sources)
  add_library(${target} STATIC ${sources})
  _tarvo_includes(${target} ${folder})
  _tarvo_link(${target} "${ARG_USES}" ${ARG_QT} "${ARG_LINKS}")
  set_property(GLOBAL PROPERTY TARVO_LIBRARY_${key} ${target})
  set_property(GLOBAL APPEND PROPERTY TARVO_LAYER_LIBRARIES ${target})
endfunction()

# tarvo_window(ui/FOLDER USES ...): a window folder rests on the documents and the
# platform layer, and on no other window.
function(tarvo_window folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES")
  tarvo_layer(${folder} USES ui/documents ui/shell ${ARG_USES} QT Widgets)
endfunction()

# tarvo_program(FOLDER NAME [USES folder...] [QT ...]): the program
# NAME from src/FOLDER, seeing what a library of that folder would.
function(tarvo_program folder name)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "QT" "USES")
  if(NOT ARG_QT)
    set(ARG_QT None)
  endif()
  _tarvo_claim(${folder})
  _tarvo_record(${folder} "${ARG_USES}" ${ARG_QT})
  _tarvo_sources(${folder} sources)
  add_executable(${name} ${sources})
  _tarvo_includes(${name} ${folder})
  _tarvo_link(${name} "${ARG_USES}" ${ARG_QT} "")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_compile_definitions(${name} PRIVATE TARVO_VERSION="${PROJECT_VERSION}")
endfunction()

# tarvo_module(FOLDER NAME USES ...): a module loaded at run time, from src/FOLDER.
function(tarvo_module folder name)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "USES")
  _tarvo_claim(${folder})
  _tarvo_record(${folder} "${ARG_USES}" None)
  _tarvo_sources(${folder} sources)
  add_library(${name} MODULE ${sources})
  _tarvo_includes(${name} ${folder})
  _tarvo_link(${name} "${ARG_USES}" None "")
endfunction()

# Claims a folder that this build leaves out (the fuzz build has no windows).
function(tarvo_skip folder)
  _tarvo_claim(${folder})
endfunction()

function(_tarvo_write_stubs dir names text)
  foreach(name IN LISTS names)
    get_filename_component(parent ${dir}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(WRITE ${dir}/${name} "#error \"${text}\"\n")
  endforeach()
endfunction()

# Stubs in dir, laid out as Qt lays out its headers (dir/QtGui/QImage), for the Qt
# modules from `from` up, leaving out any name a module below `from` has too.
function(_tarvo_qt_stubs qt_root from dir text)
  list(FIND TARVO_QT_RANKS ${from} first)
  set(lower "")
  foreach(rank RANGE 1 3)
    list(GET TARVO_QT_RANKS ${rank} module)
    file(GLOB names LIST_DIRECTORIES false RELATIVE ${qt_root}/Qt${module} ${qt_root}/Qt${module}/*)
    if(rank LESS first)
      list(APPEND lower ${names})
    else()
      list(REMOVE_ITEM names ${lower})
      list(TRANSFORM names PREPEND Qt${module}/)
      _tarvo_write_stubs(${dir} "${names}" "${text}")
    endif()
  endforeach()
endfunction()

# After the last declaration: every folder of src with sources has a library, and the
# stubs are in place.
function(tarvo_layers_finish)
  get_property(claimed GLOBAL PROPERTY TARVO_CLAIMED_FOLDERS)
  file(GLOB_RECURSE all RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  set(headers "")
  foreach(file IN LISTS all)
    get_filename_component(folder ${file} DIRECTORY)
    if(NOT folder IN_LIST claimed)
      message(FATAL_ERROR "src/${folder} has sources but no library: declare it in "
                          "src/CMakeLists.txt with one line, tarvo_layer(${folder} USES ...), "
                          "at its level (${TARVO_README_HINT})")
    endif()
    if(file MATCHES "\\.h$")
      list(APPEND headers ${file})
    endif()
  endforeach()

  # Rewritten only when the headers change, so a configure does not touch thousands of files.
  string(SHA1 stamp "${headers}")
  if(NOT EXISTS ${TARVO_FORBIDDEN_DIR}/.stamp-${stamp})
    file(REMOVE_RECURSE ${TARVO_FORBIDDEN_DIR})
    foreach(header IN LISTS headers)
      get_filename_component(folder ${header} DIRECTORY)
      _tarvo_write_stubs(${TARVO_FORBIDDEN_DIR} ${header}
        "${folder} is not below the folder that includes it: a folder includes only the folders it USES; ${TARVO_README_HINT}")
    endforeach()
    file(WRITE ${TARVO_FORBIDDEN_DIR}/.stamp-${stamp} "")
  endif()

  if(NOT EXISTS ${TARVO_LAYERS_DIR}/stubs-libraries)
    _tarvo_write_stubs(${TARVO_LAYERS_DIR}/stubs-libraries "png.h;pngconf.h;zlib.h;libdeflate.h;tinyxml2.h"
      "core uses the standard library only: outside libraries belong to src/png and the levels above; ${TARVO_README_HINT}")
  endif()

  get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(GET qt_dirs 0 qt_root)
  if(qt_root MATCHES "/QtCore$")
    get_filename_component(qt_root ${qt_root} DIRECTORY)
  endif()
  set(texts_None "this level uses no Qt: core and tarvo-convert use the standard library only")
  set(texts_Core "this level uses QtCore only")
  set(texts_Gui "this level uses QtCore and QtGui only: widgets belong to ui/shell and the windows")
  foreach(qt None Core Gui)
    set(dir ${TARVO_LAYERS_DIR}/stubs-qt-above-${qt})
    string(SHA1 stamp "${qt_root}${Qt6_VERSION}")
    if(NOT EXISTS ${dir}/.stamp-${stamp})
      file(REMOVE_RECURSE ${dir})
      list(FIND TARVO_QT_RANKS ${qt} rank)
      math(EXPR from "${rank} + 1")
      list(GET TARVO_QT_RANKS ${from} from)
      _tarvo_qt_stubs(${qt_root} ${from} ${dir} "${texts_${qt}}; ${TARVO_README_HINT}")
      file(WRITE ${dir}/.stamp-${stamp} "")
    endif()
  endforeach()
endfunction()

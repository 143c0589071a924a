# Compiles one-line probes exactly as the build compiles a folder's own sources (its
# command in compile_commands.json) and checks that each include across the levels stops
# with the rule's message, while the includes a level may make still build.
#   cmake -DBUILD=<build folder> -DSRC=<source folder> -P levels.cmake
cmake_minimum_required(VERSION 3.25)

# FOLDER | the probe's include | what the compiler must say, or "builds"
set(cases
  "ui/sprite|\"ui/bank/form_banco.h\"|ui/bank is not below the folder that includes it"
  "ui/bank|\"ui/frame/form_tarvo_mdi.h\"|ui/frame is not below the folder that includes it"
  "ui/mapper|\"ui/blocks/form_bloques.h\"|ui/blocks is not below the folder that includes it"
  "ui/shell|\"ui/sprite/form_tarvo.h\"|ui/sprite is not below the folder that includes it"
  "ui/shell|\"ui/documents/documents.h\"|ui/documents is not below the folder that includes it"
  "ui/documents|\"ui/shell/message_box.h\"|ui/shell is not below the folder that includes it"
  "ui/documents|<QWidget>|widgets belong to ui/shell and the windows"
  "ui/documents|<QtWidgets/QMessageBox>|widgets belong to ui/shell and the windows"
  "picture|<QWidget>|widgets belong to ui/shell and the windows"
  "core/sprite|<QString>|this level uses no Qt"
  "core/mapper|<QtCore/QObject>|this level uses no Qt"
  "core/files|<png.h>|core uses the standard library only"
  "core/import|\"ui/shell/cell_grid.h\"|ui/shell is not below the folder that includes it"
  "core/import|\"picture/picture_reader.h\"|picture is not below the folder that includes it"
  "core/export|\"core/sheets/png_sheets.h\"|core/sheets is not below the folder that includes it"
  "core/export|\"core/encoding/cpc_bytes.h\"|core/encoding is not below the folder that includes it"
  "core/base|\"core/files/number.h\"|core/files is not below the folder that includes it"
  "cli|<QImage>|this level uses no Qt"
  "cli|\"ui/shell/message_box.h\"|ui/shell is not below the folder that includes it"
  "ui/sprite|\"ui/shell/cell_grid.h\"|builds"
  "ui/sprite|\"ui/documents/documents.h\"|builds"
  "ui/sprite|\"core/sheets/png_sheets.h\"|builds"
  "ui/sprite|<QMessageBox>|builds"
  "ui/documents|<QUndoStack>|builds"
  "core/sheets|\"core/export/data_writer.h\"|builds"
  "core/files|<unistd.h>|builds"
  "cli|\"png/png_reader.h\"|builds"
)

# Read as lines by hand: CMake's lists would keep the text between JSON's brackets as one.
file(READ ${BUILD}/compile_commands.json json)
string(REGEX REPLACE "[][;]" "" json "${json}")
string(REPLACE "\n" ";" lines "${json}")
set(probes ${BUILD}/layers/probes)
file(REMOVE_RECURSE ${probes})
file(MAKE_DIRECTORY ${probes})
set(failed 0)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 folder)
  list(GET fields 1 include)
  list(GET fields 2 expected)

  # The command of a source directly in src/FOLDER: the file line follows its command.
  set(command "")
  set(last "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  \"command\": \"(.*)\",$")
      set(last "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  \"file\": \"${SRC}/src/${folder}/[^/]+\\.cpp\"")
      set(command "${last}")
      break()
    endif()
  endforeach()
  if(command STREQUAL "")
    message(SEND_ERROR "no source of src/${folder} in ${BUILD}/compile_commands.json")
    set(failed 1)
    continue()
  endif()
  string(REPLACE "\\\"" "\"" command "${command}")
  string(REPLACE "\\\\" "\\" command "${command}")
  separate_arguments(args UNIX_COMMAND "${command}")
  # Drop the real source and object, and the dependency file's flags.
  set(kept "")
  set(skip FALSE)
  foreach(arg IN LISTS args)
    if(skip)
      set(skip FALSE)
    elseif(arg MATCHES "^-(o|c|MF|MT)$")
      set(skip TRUE)
    elseif(NOT arg STREQUAL "-MD")
      list(APPEND kept "${arg}")
    endif()
  endforeach()

  math(EXPR n "${n} + 1")
  set(probe ${probes}/probe_${n}.cpp)
  file(WRITE ${probe} "#include ${include}\n")
  execute_process(COMMAND ${kept} -fsyntax-only ${probe}
                  WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(expected STREQUAL "builds")
    if(result EQUAL 0)
      message(STATUS "ok   src/${folder} may include ${include}")
    else()
      message(STATUS "FAIL src/${folder} may include ${include}, but:\n${out}")
      set(failed 1)
    endif()
  elseif(result EQUAL 0)
    message(STATUS "FAIL src/${folder} built with #include ${include}")
    set(failed 1)
  else()
    string(FIND "${out}" "${expected}" at)
    if(at LESS 0)
      message(STATUS "FAIL src/${folder} refused ${include}, without \"${expected}\":\n${out}")
      set(failed 1)
    else()
      message(STATUS "ok   src/${folder} refuses ${include}")
    endif()
  endif()
endforeach()

# A path up from the including file's folder would reach round every include root.
file(GLOB_RECURSE sources ${SRC}/src/*.cpp ${SRC}/src/*.h)
foreach(source IN LISTS sources)
  file(STRINGS ${source} ups REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  if(ups)
    message(STATUS "FAIL ${source} includes by a path up: ${ups}")
    set(failed 1)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "an include crosses the levels, or a level lost an include it may make")
endif()

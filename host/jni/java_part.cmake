# The app's Java part: the reference classes compiled into a jar by javac, and the JNI side of the
# host, which loads the JDK's libjvm when it starts the VM. Bytecode for Java 11, so any newer VM
# runs it.
find_package(Java 11 REQUIRED COMPONENTS Development)
# The JDK of the javac found, unless JAVA_HOME names one.
if(NOT DEFINED ENV{JAVA_HOME})
  get_filename_component(zd_javac ${Java_JAVAC_EXECUTABLE} REALPATH)
  get_filename_component(zd_jdk_bin ${zd_javac} DIRECTORY)
  get_filename_component(zd_jdk ${zd_jdk_bin} DIRECTORY)
  set(ENV{JAVA_HOME} ${zd_jdk})
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)

# The Java part's goods catalogue is written at build time from the game's table of goods by a
# small program of the build, so a price is written in one place (model/zd_goods.cpp).
set(ZD_GOODS_CATALOGUE_WRITER ${CMAKE_SOURCE_DIR}/host/jni/goods_catalogue_java.cpp)
add_executable(zd_goods_catalogue_java ${ZD_GOODS_CATALOGUE_WRITER})
target_link_libraries(zd_goods_catalogue_java PRIVATE zd_model)
target_include_directories(zd_goods_catalogue_java PRIVATE ${CMAKE_SOURCE_DIR})
set(zd_java_generated ${CMAKE_BINARY_DIR}/java_generated/com/quorvand/zandrel)
set(ZD_GOODS_CATALOGUE_JAVA ${zd_java_generated}/GoodsCatalogue.java)
add_custom_command(OUTPUT ${ZD_GOODS_CATALOGUE_JAVA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zd_java_generated}
  COMMAND zd_goods_catalogue_java ${ZD_GOODS_CATALOGUE_JAVA}
  DEPENDS zd_goods_catalogue_java
  COMMENT "Writing the Java part's goods catalogue from the game's table of goods"
  VERBATIM)

set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
file(GLOB ZD_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/java/com/quorvand/zandrel/*.java)
add_jar(zandrel_java SOURCES ${ZD_JAVA_SOURCES} ${ZD_GOODS_CATALOGUE_JAVA} OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
get_target_property(ZD_JAVA_JAR zandrel_java JAR_FILE)

target_include_directories(zdhost PUBLIC ${JNI_INCLUDE_DIRS})
# Not linked: a process that never starts the VM never loads libjvm (java_vm.h).
target_link_libraries(zdhost PUBLIC ${CMAKE_DL_LIBS})
# The jar is found from the game's own folder (cmake/install.cmake); libjvm stays where the JDK has it.
target_compile_definitions(zdhost PRIVATE ZD_JAVA_VM_LIBRARY="${JAVA_JVM_LIBRARY}")
add_dependencies(zdhost zandrel_java)

# The library an app loads (System.load), exporting JNI_OnLoad and ZandrelNative's native methods.
# Its entry file belongs to it alone, not to the desktop host.
set(ZD_NATIVE_ENTRY_POINTS ${CMAKE_SOURCE_DIR}/host/jni/native_entry_points.cpp)
get_target_property(zd_host_sources zdhost SOURCES)
list(REMOVE_ITEM zd_host_sources ${ZD_NATIVE_ENTRY_POINTS} ${ZD_GOODS_CATALOGUE_WRITER})
set_target_properties(zdhost PROPERTIES SOURCES "${zd_host_sources}")
add_library(zandrel_core SHARED ${ZD_NATIVE_ENTRY_POINTS})
target_link_libraries(zandrel_core PRIVATE zdhost)
target_link_options(zandrel_core PRIVATE ${ZD_NO_UNDEFINED_OPTION})
set_target_properties(zandrel_core PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

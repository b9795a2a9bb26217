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

set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
file(GLOB ZD_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/java/com/quorvand/zandrel/*.java)
add_jar(zandrel_java SOURCES ${ZD_JAVA_SOURCES} OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
get_target_property(ZD_JAVA_JAR zandrel_java JAR_FILE)

target_include_directories(zdhost PUBLIC ${JNI_INCLUDE_DIRS})
# Not linked: a process that never starts the VM never loads libjvm (java_vm.h).
target_link_libraries(zdhost PUBLIC ${CMAKE_DL_LIBS})
target_compile_definitions(zdhost PRIVATE ZD_JAVA_CLASS_PATH="${ZD_JAVA_JAR}" ZD_JAVA_VM_LIBRARY="${JAVA_JVM_LIBRARY}")
add_dependencies(zdhost zandrel_java)

# The library an app loads (System.load), exporting JNI_OnLoad and ZandrelNative's native methods.
# Its entry file belongs to it alone, not to the desktop host.
set(ZD_NATIVE_ENTRY_POINTS ${CMAKE_SOURCE_DIR}/host/jni/native_entry_points.cpp)
get_target_property(zd_host_sources zdhost SOURCES)
list(REMOVE_ITEM zd_host_sources ${ZD_NATIVE_ENTRY_POINTS})
set_target_properties(zdhost PROPERTIES SOURCES "${zd_host_sources}")
add_library(zandrel_core SHARED ${ZD_NATIVE_ENTRY_POINTS})
target_link_libraries(zandrel_core PRIVATE zdhost)
target_link_options(zandrel_core PRIVATE -Wl,--no-undefined)
set_target_properties(zandrel_core PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

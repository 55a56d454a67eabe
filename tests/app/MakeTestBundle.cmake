# Gives a test program's bundle NAME.app the application bundle's resources: its information file
# naming NAME, and a scan view that names the build's plug-in folder absolutely.
#   cmake -DSOURCE=<Trelliq.app> -DBUNDLE=<NAME.app> -DNAME=<NAME> -DPLUGINS=<folder> -P MakeTestBundle.cmake
file(REMOVE_RECURSE ${BUNDLE}/Contents/Resources)
file(COPY ${SOURCE}/Contents/Resources DESTINATION ${BUNDLE}/Contents)
file(READ ${SOURCE}/Contents/Info.plist info)
string(REPLACE "<string>Trelliq</string>" "<string>${NAME}</string>" info "${info}")
file(WRITE ${BUNDLE}/Contents/Info.plist "${info}")
file(WRITE ${BUNDLE}/Contents/Resources/ScanFilter/1004.xml "folders:\n  - ${PLUGINS}\n")

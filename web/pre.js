// Hands the page the file system, and lets it hold the program's start
// until the browser's kept files are in place (Module.cvBeforeStart).
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Module['FS'] = FS;
  Module['cvHoldStart'] = function () { addRunDependency('cv-kept-files'); };
  Module['cvReleaseStart'] = function () { removeRunDependency('cv-kept-files'); };
  if (Module['cvBeforeStart']) Module['cvBeforeStart']();
});

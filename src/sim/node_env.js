// The runner built for Node: the shell's variables reach getenv (QUARTERTURN_SCENES and the
// other settings), as they do for the native runner.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});

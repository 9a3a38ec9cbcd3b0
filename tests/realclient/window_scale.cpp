// The configuration's window scale, for the probe that links the SDL backend
// without the application: 0 lets the backend choose.
int Window_scale = 0;

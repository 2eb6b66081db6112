/* Placeholder for the upload plug-in: the real client script is installed with the form runtime. */

/* Placeholder for the multi-select plug-in: the real client script is installed with the form runtime. */

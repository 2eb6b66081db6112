/* Placeholder for the tooltip plug-in: the real client script is installed with the form runtime. */

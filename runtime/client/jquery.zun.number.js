/* Placeholder for the number field plug-in: the real client script is installed with the form runtime. */

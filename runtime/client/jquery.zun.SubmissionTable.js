/* Placeholder for the submission table: the real client script is installed with the form runtime. */
